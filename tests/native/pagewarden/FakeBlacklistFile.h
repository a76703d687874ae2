#pragma once

#include <map>
#include <string>

#include "pagewarden/BlacklistFile.h"

namespace tallyra::pagewarden::testing {

// Files in memory; every write gives a new stamp, as a real edit does.
class FakeBlacklistFile : public BlacklistFile {
 public:
  void Write(const std::string& path, std::string bytes) {
    auto& file = files_[path];
    file.bytes = std::move(bytes);
    file.stamp = {file.bytes.size(), ++clock_};
  }
  void Remove(const std::string& path) { files_.erase(path); }

  FileSnapshot Read(std::string_view path, const std::optional<FileStamp>& known) const override {
    ++opens;
    auto found = files_.find(std::string(path));
    if (found == files_.end()) return {};
    if (known == found->second.stamp)
      return {FileSnapshot::State::Unchanged, found->second.stamp, {}};
    ++reads;
    return {FileSnapshot::State::Read, found->second.stamp, found->second.bytes};
  }

  mutable int opens = 0;
  mutable int reads = 0;

 private:
  struct File {
    std::string bytes;
    FileStamp stamp;
  };
  std::map<std::string, File> files_;
  std::uint64_t clock_ = 0;
};

}  // namespace tallyra::pagewarden::testing
