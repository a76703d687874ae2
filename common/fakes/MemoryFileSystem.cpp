/*
 * Implements the in-memory FileSystem fake and the in-process lock provider. Each file lives in
 * files_ under a key made by Key, and names_ keeps the name as first written so FileNames can
 * report it; one mutex guards both maps and the folder set. Writers from CreateFileAtomically
 * buffer their bytes and reach the maps only through WriteFileAtomically at Commit, so the
 * failWrites flag and the writes count apply there. InProcessLocks gives each resource name its
 * own mutex and holds it for the life of the returned lock.
 */
#include "common/fakes/MemoryFileSystem.h"

#include <algorithm>

namespace tallyra::fakes {

// Example: "C:/Data/Books.DB/" becomes "c:\data\books.db". Only ASCII capitals are lowered, and a
// lone "\" is kept rather than trimmed to empty.
std::string MemoryFileSystem::Key(std::string_view path) {
  std::string key(path);
  std::replace(key.begin(), key.end(), '/', '\\');
  std::transform(key.begin(), key.end(), key.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
  while (key.size() > 1 && key.back() == '\\') key.pop_back();
  return key;
}

std::optional<std::string> MemoryFileSystem::ReadFile(std::string_view path) const {
  std::lock_guard lock(mutex_);
  auto it = files_.find(Key(path));
  // With failReads set, a read yields nullopt while FileExists still reports the file.
  if (failReads || it == files_.end()) return std::nullopt;
  return it->second;
}

bool MemoryFileSystem::WriteFileAtomically(std::string_view path, std::string_view bytes) {
  std::lock_guard lock(mutex_);
  if (failWrites) return false;
  ++writes;
  Store(path, bytes);
  return true;
}

void MemoryFileSystem::Store(std::string_view path, std::string_view bytes) {
  const std::string key = Key(path);
  files_[key] = std::string(bytes);
  const auto slash = path.find_last_of("\\/");
  // try_emplace leaves an existing name alone, so rewriting "A.txt" as "a.TXT" still lists
  // "A.txt". Removal erases the name, so a later write sets it anew.
  names_.try_emplace(key, path.substr(slash == std::string_view::npos ? 0 : slash + 1));
}

namespace {

class MemoryFileWriter : public FileWriter {
 public:
  MemoryFileWriter(MemoryFileSystem& files, std::string path)
      : files_(files), path_(std::move(path)) {}
  bool Append(std::string_view bytes) override {
    bytes_ += bytes;
    return !files_.failWrites;
  }
  bool Overwrite(std::uint64_t offset, std::string_view bytes) override {
    // Only bytes already appended can be overwritten; a range past the end is refused and changes
    // nothing.
    if (offset + bytes.size() > bytes_.size()) return false;
    bytes_.replace(offset, bytes.size(), bytes);
    return !files_.failWrites;
  }
  // Nothing reaches the file system until here, and one Commit counts as one write.
  bool Commit() override { return files_.WriteFileAtomically(path_, bytes_); }

 private:
  MemoryFileSystem& files_;
  std::string path_;
  std::string bytes_;
};

}  // namespace

std::unique_ptr<FileWriter> MemoryFileSystem::CreateFileAtomically(std::string_view path) {
  if (failWrites) return nullptr;
  return std::make_unique<MemoryFileWriter>(*this, std::string(path));
}

bool MemoryFileSystem::FileExists(std::string_view path) const {
  std::lock_guard lock(mutex_);
  return files_.contains(Key(path));
}

bool MemoryFileSystem::MakeDirectory(std::string_view path) {
  std::lock_guard lock(mutex_);
  directories_.insert(Key(path));
  return true;
}

std::vector<std::string> MemoryFileSystem::FileNames(std::string_view folder) const {
  std::lock_guard lock(mutex_);
  const std::string prefix = Key(folder) + "\\";
  std::vector<std::string> names;
  for (const auto& [path, bytes] : files_) {
    // Only files directly in the folder: a further backslash after the prefix means a subfolder.
    if (path.starts_with(prefix) && path.find('\\', prefix.size()) == std::string::npos)
      names.push_back(names_.at(path));
  }
  return names;
}

bool MemoryFileSystem::RemoveFile(std::string_view path) {
  std::lock_guard lock(mutex_);
  names_.erase(Key(path));
  return files_.erase(Key(path)) > 0;
}

bool MemoryFileSystem::DirectoryExists(std::string_view path) const {
  std::lock_guard lock(mutex_);
  return directories_.contains(Key(path));
}

void MemoryFileSystem::Put(std::string_view path, std::string_view bytes) {
  std::lock_guard lock(mutex_);
  Store(path, bytes);
}

void MemoryFileSystem::Remove(std::string_view path) {
  std::lock_guard lock(mutex_);
  names_.erase(Key(path));
  files_.erase(Key(path));
}

namespace {
class HeldLock : public CrossProcessLock {
 public:
  explicit HeldLock(std::mutex& m) : lock_(m) {}

 private:
  std::unique_lock<std::mutex> lock_;
};
}  // namespace

std::unique_ptr<CrossProcessLock> InProcessLocks::Acquire(std::string_view resource) {
  std::mutex* m;
  {
    std::lock_guard lock(mutex_);
    // The map lookup is under mutex_, but the resource's own mutex is locked only after mutex_ is
    // released, so a thread waiting on one resource does not hold up others. Entries are never
    // removed, so the pointer stays valid.
    if (failAcquire) return nullptr;
    auto& slot = locks_[std::string(resource)];
    if (!slot) slot = std::make_unique<std::mutex>();
    m = slot.get();
  }
  return std::make_unique<HeldLock>(*m);
}

}  // namespace tallyra::fakes
