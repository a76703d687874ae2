#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallyra {

// A file written in pieces into a temporary file beside its target, which
// replaces the target only at Commit; dropped without a Commit, the
// temporary file is removed and the target stays as it was.
class FileWriter {
 public:
  virtual ~FileWriter() = default;
  [[nodiscard]] virtual bool Append(std::string_view bytes) = 0;
  // Writes over bytes written before, from `offset` on.
  [[nodiscard]] virtual bool Overwrite(std::uint64_t offset, std::string_view bytes) = 0;
  // Flushes the file to the disk and puts it in the target's place.
  [[nodiscard]] virtual bool Commit() = 0;
};

// Paths are UTF-8 with either slash; files are raw bytes.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual std::optional<std::string> ReadFile(std::string_view path) const = 0;
  // Writes a temporary file beside the target, flushes it to the disk and
  // replaces the target with it, so a crash leaves the old or the new file.
  virtual bool WriteFileAtomically(std::string_view path, std::string_view bytes) = 0;
  // The same for a file written in pieces; null when it cannot be made.
  virtual std::unique_ptr<FileWriter> CreateFileAtomically(std::string_view path) = 0;
  virtual bool FileExists(std::string_view path) const = 0;
  virtual bool MakeDirectory(std::string_view path) = 0;
  // Names (not paths) of the files in `folder`; folders are left out.
  virtual std::vector<std::string> FileNames(std::string_view folder) const = 0;
  virtual bool RemoveFile(std::string_view path) = 0;
};

// The temporary file that WriteFileAtomically writes beside `path` for the
// writing process and thread: "<path>.<process>.<thread>.tmp".
std::string TemporaryFileOf(std::string_view path, unsigned long process, unsigned long thread);
// Whether the file named `name` is such a temporary file of the file named
// `target` (names without folders; letter case ignored, as on Windows).
bool IsTemporaryFileOf(std::string_view name, std::string_view target);
// Removes the temporary files that cut-off atomic writes of `path` left
// beside it; returns how many it removed.
int RemoveTemporaryFilesOf(FileSystem& files, std::string_view path);

// A lock shared by every process that names the same resource.
class CrossProcessLock {
 public:
  virtual ~CrossProcessLock() = default;
};

class LockProvider {
 public:
  virtual ~LockProvider() = default;
  // Blocks until the lock is held; released when the result is destroyed.
  // Null when the lock could not be made.
  virtual std::unique_ptr<CrossProcessLock> Acquire(std::string_view resource) = 0;
};

}  // namespace tallyra
