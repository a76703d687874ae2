/*
 * Declares the Windows file system and the lock provider. Win32Locks gives each resource name its
 * own named mutex, which the caller holds for as long as it keeps the returned lock.
 */
#pragma once

#include "common/platform/FileSystem.h"

namespace tallyra::win32 {

class Win32FileSystem : public FileSystem {
 public:
  std::optional<std::string> ReadFile(std::string_view path) const override;
  bool WriteFileAtomically(std::string_view path, std::string_view bytes) override;
  std::unique_ptr<FileWriter> CreateFileAtomically(std::string_view path) override;
  bool FileExists(std::string_view path) const override;
  bool MakeDirectory(std::string_view path) override;
  std::vector<std::string> FileNames(std::string_view folder) const override;
  bool RemoveFile(std::string_view path) override;
};

// Named mutexes, one per resource name (case-insensitive); an abandoned
// mutex counts as acquired.
class Win32Locks : public LockProvider {
 public:
  // Null when the mutex cannot be created or the wait fails.
  std::unique_ptr<CrossProcessLock> Acquire(std::string_view resource) override;
};

}  // namespace tallyra::win32
