#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "pagewarden/BlacklistFile.h"
#include "pagewarden/KeywordMatcher.h"

namespace tallyra::pagewarden {

// The keywords of url.txt, one per line (CR, LF or CR LF), exactly as written.
[[nodiscard]] KeywordMatcher ParseBlacklist(std::string_view bytes);

// url.txt as the guard matches addresses against it: the parsed list is kept
// while the file's size and last-write time stay the same, so an edit counts
// from the next match on. A missing or unreadable file is an empty list.
class Blacklist {
 public:
  // An empty path (no program folder known) never matches.
  Blacklist(const BlacklistFile& file, std::string path);

  [[nodiscard]] bool Matches(std::string_view address);

 private:
  const BlacklistFile& file_;
  std::string path_;
  std::optional<FileStamp> stamp_;
  KeywordMatcher matcher_;
};

}  // namespace tallyra::pagewarden
