#pragma once

#include <map>
#include <mutex>
#include <set>
#include <string>

#include "common/platform/FileSystem.h"

namespace tallyra::fakes {

// Files and folders in memory; paths compared after '/' -> '\' and
// lower-casing, as on Windows.
class MemoryFileSystem : public FileSystem {
 public:
  std::optional<std::string> ReadFile(std::string_view path) const override;
  bool WriteFileAtomically(std::string_view path, std::string_view bytes) override;
  std::unique_ptr<FileWriter> CreateFileAtomically(std::string_view path) override;
  bool FileExists(std::string_view path) const override;
  bool MakeDirectory(std::string_view path) override;
  std::vector<std::string> FileNames(std::string_view folder) const override;
  bool RemoveFile(std::string_view path) override;

  void Put(std::string_view path, std::string_view bytes);
  void Remove(std::string_view path);
  bool DirectoryExists(std::string_view path) const;
  bool failWrites = false;
  bool failReads = false;  // files still exist, as when another process locks them
  int writes = 0;

 private:
  static std::string Key(std::string_view path);
  // With mutex_ held: stores `bytes` under `path`, keeping the name's letter
  // case as first written, as the system does.
  void Store(std::string_view path, std::string_view bytes);
  mutable std::mutex mutex_;
  std::map<std::string, std::string> files_;
  std::map<std::string, std::string> names_;  // key -> the file's name as written
  std::set<std::string> directories_;
};

// Locks shared by the threads of this process, standing in for other processes.
class InProcessLocks : public LockProvider {
 public:
  std::unique_ptr<CrossProcessLock> Acquire(std::string_view resource) override;
  bool failAcquire = false;

 private:
  std::mutex mutex_;
  std::map<std::string, std::unique_ptr<std::mutex>> locks_;
};

}  // namespace tallyra::fakes
