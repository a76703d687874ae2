/*
 * Implements file access and cross-process locks with Win32 calls, widening each UTF-8 path before
 * the call. Atomic writes use a temporary file. CreateFileAtomically opens it and the returned
 * writer appends or overwrites bytes. Commit then flushes and closes it and moves it over the
 * target. A writer dropped without a successful Commit deletes the temporary. Each lock is a named
 * mutex, held until its MutexLock is destroyed.
 */
#include "common/win32/Win32FileSystem.h"

#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <string>

#include "common/win32/Handles.h"
#include "common/win32/Wide.h"

namespace tallyra::win32 {

std::optional<std::string> Win32FileSystem::ReadFile(std::string_view path) const {
  UniqueHandle file = OwnHandle(CreateFileW(
      ToWide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  // A missing or unopenable file gives nullopt, not an empty string.
  if (!file) return std::nullopt;
  LARGE_INTEGER size;
  // Sizes above 0x7FFFFFFF bytes are refused so the length fits the single DWORD read below.
  if (!GetFileSizeEx(file.get(), &size) || size.QuadPart > 0x7FFFFFFF) return std::nullopt;
  std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
  DWORD read = 0;
  // An empty file skips the read, so read stays 0 and the result is an empty string.
  if (!bytes.empty() &&
      !::ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr))
    return std::nullopt;
  bytes.resize(read);
  return bytes;
}

namespace {

// Another process reading the file at this moment makes the replace fail
// for as long as it holds the file open, which is short for every reader of
// ours and the system's profile functions.
bool ReplaceFile(const std::wstring& temp, const std::wstring& target) {
  // Only access-denied and sharing-violation errors are retried. The 40 attempts have 39 sleeps of
  // 50 ms, so the function gives up after about two seconds.
  constexpr int kAttempts = 40;
  for (int attempt = 1;; ++attempt) {
    if (MoveFileExW(temp.c_str(), target.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      return true;
    DWORD error = GetLastError();
    if ((error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) || attempt == kAttempts)
      return false;
    Sleep(50);
  }
}

class Win32FileWriter : public FileWriter {
 public:
  Win32FileWriter(std::wstring target, std::wstring temp, UniqueHandle file)
      : target_(std::move(target)), temp_(std::move(temp)), file_(std::move(file)) {}
  // file_ is still open only when Commit was never called or its flush failed. It is closed first
  // because its share mode 0 would block the delete.
  ~Win32FileWriter() override {
    if (!file_) return;
    file_.reset();
    DeleteFileW(temp_.c_str());
  }
  Win32FileWriter(const Win32FileWriter&) = delete;
  Win32FileWriter& operator=(const Win32FileWriter&) = delete;

  bool Append(std::string_view bytes) override {
    LARGE_INTEGER end{};
    return SetFilePointerEx(file_.get(), end, nullptr, FILE_END) && Write(bytes);
  }

  bool Overwrite(std::uint64_t offset, std::string_view bytes) override {
    LARGE_INTEGER at{};
    at.QuadPart = static_cast<LONGLONG>(offset);
    return SetFilePointerEx(file_.get(), at, nullptr, FILE_BEGIN) && Write(bytes);
  }

  bool Commit() override {
    if (!FlushFileBuffers(file_.get())) return false;
    // The writer's handle is closed before the move. The reset also tells the destructor there is
    // nothing left to clean up, so a failed move deletes the temporary here.
    file_.reset();
    if (ReplaceFile(temp_, target_)) return true;
    DeleteFileW(temp_.c_str());
    return false;
  }

 private:
  bool Write(std::string_view bytes) {
    while (!bytes.empty()) {
      // At most 1 << 30 bytes go in each call so the count fits a DWORD, so a 3 GiB buffer takes
      // three calls.
      DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
      DWORD written = 0;
      // A zero-byte write counts as failure so the loop cannot spin without progress.
      if (!::WriteFile(file_.get(), bytes.data(), chunk, &written, nullptr) || written == 0)
        return false;
      bytes.remove_prefix(written);
    }
    return true;
  }

  std::wstring target_, temp_;
  UniqueHandle file_;
};

}  // namespace

std::unique_ptr<FileWriter> Win32FileSystem::CreateFileAtomically(std::string_view path) {
  std::wstring target = ToWide(path);
  // A read-only file is not to be replaced (Wine would), nor a folder.
  DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
    return nullptr;
  // The temporary's name is derived from the path and the process and thread ids, so writers in
  // different threads or processes get different names.
  std::wstring temp = ToWide(TemporaryFileOf(path, GetCurrentProcessId(), GetCurrentThreadId()));
  // CREATE_ALWAYS truncates any leftover file of the same name.
  UniqueHandle file = OwnHandle(CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                            FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return nullptr;
  return std::make_unique<Win32FileWriter>(std::move(target), std::move(temp), std::move(file));
}

bool Win32FileSystem::WriteFileAtomically(std::string_view path, std::string_view bytes) {
  auto file = CreateFileAtomically(path);
  // Each step runs only if the one before it succeeded. After an Append failure the writer's
  // destructor removes the temporary.
  return file && file->Append(bytes) && file->Commit();
}

bool Win32FileSystem::FileExists(std::string_view path) const {
  DWORD attributes = GetFileAttributesW(ToWide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool Win32FileSystem::MakeDirectory(std::string_view path) {
  // An existing entry of that name counts as success.
  return CreateDirectoryW(ToWide(path).c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

std::vector<std::string> Win32FileSystem::FileNames(std::string_view folder) const {
  std::vector<std::string> names;
  struct SearchCloser {
    void operator()(HANDLE search) const { FindClose(search); }
  };
  WIN32_FIND_DATAW found;
  // A missing or unreadable folder gives an empty list, the same result as a folder with no files.
  HANDLE first = FindFirstFileW((ToWide(folder) + L"\\*").c_str(), &found);
  if (first == INVALID_HANDLE_VALUE) return names;
  const std::unique_ptr<void, SearchCloser> search(first);
  do {
    // Folders are skipped, including the . and .. entries.
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
      names.push_back(FromWide(found.cFileName));
  } while (FindNextFileW(search.get(), &found));
  return names;
}

bool Win32FileSystem::RemoveFile(std::string_view path) {
  return DeleteFileW(ToWide(path).c_str()) != FALSE;
}

namespace {

class MutexLock : public CrossProcessLock {
 public:
  explicit MutexLock(UniqueHandle mutex) : mutex_(std::move(mutex)) {}
  // The mutex is released here, and the handle is closed afterwards when mutex_ is destroyed.
  ~MutexLock() override { ReleaseMutex(mutex_.get()); }

 private:
  UniqueHandle mutex_;
};

}  // namespace

std::unique_ptr<CrossProcessLock> Win32Locks::Acquire(std::string_view resource) {
  // Mutex names cannot hold backslashes: name the lock by a hash of the
  // lower-cased resource.
  std::wstring wide = ToWide(resource);
  std::uint64_t hash = 14695981039346656037ull;
  for (wchar_t c : wide) {
    hash ^= static_cast<std::uint64_t>(std::towlower(c == L'/' ? L'\\' : c));
    hash *= 1099511628211ull;
  }
  wchar_t name[64];
  swprintf(name, 64, L"Local\\Tallyra.Lock.%016llx", static_cast<unsigned long long>(hash));
  UniqueHandle mutex(CreateMutexW(nullptr, FALSE, name));
  if (!mutex) return nullptr;
  DWORD wait = WaitForSingleObject(mutex.get(), INFINITE);
  if (wait != WAIT_OBJECT_0 && wait != WAIT_ABANDONED) return nullptr;
  return std::make_unique<MutexLock>(std::move(mutex));
}

}  // namespace tallyra::win32
