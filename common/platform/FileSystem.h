#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallyra {

// Paths are UTF-8 with either slash; files are raw bytes.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual std::optional<std::string> ReadFile(std::string_view path) const = 0;
  // Writes a temporary file beside the target, flushes it to the disk and
  // replaces the target with it, so a crash leaves the old or the new file.
  virtual bool WriteFileAtomically(std::string_view path, std::string_view bytes) = 0;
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
