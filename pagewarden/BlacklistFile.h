#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tallyra::pagewarden {

// What tells one version of a file from the next without reading it.
struct FileStamp {
  std::uint64_t size = 0;
  std::uint64_t lastWrite = 0;  // in the system's own units
  bool operator==(const FileStamp&) const = default;
};

struct FileSnapshot {
  enum class State { Unreadable, Unchanged, Read };
  State state = State::Unreadable;
  FileStamp stamp;
  std::string bytes;  // only when Read
};

// Reads the blacklist file, skipping the read when its stamp is the known one.
// Stamp and bytes come from one opening of the file.
class BlacklistFile {
 public:
  virtual ~BlacklistFile() = default;
  virtual FileSnapshot Read(std::string_view path, const std::optional<FileStamp>& known) const = 0;
};

}  // namespace tallyra::pagewarden
