#include "pagewarden/Blacklist.h"

#include <vector>

namespace tallyra::pagewarden {

KeywordMatcher ParseBlacklist(std::string_view bytes) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = bytes.size();
    lines.push_back(bytes.substr(start, end - start));
    if (end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n') ++end;
    start = end + 1;
  }
  return KeywordMatcher(std::move(lines));
}

Blacklist::Blacklist(const BlacklistFile& file, std::string path)
    : file_(file), path_(std::move(path)) {}

bool Blacklist::Matches(std::string_view address) {
  if (path_.empty()) return false;
  auto snapshot = file_.Read(path_, stamp_);
  switch (snapshot.state) {
    case FileSnapshot::State::Unreadable:
      stamp_.reset();
      matcher_ = KeywordMatcher();
      return false;
    case FileSnapshot::State::Read:
      matcher_ = ParseBlacklist(snapshot.bytes);
      stamp_ = snapshot.stamp;
      break;
    case FileSnapshot::State::Unchanged:
      break;
  }
  return matcher_.Matches(address);
}

}  // namespace tallyra::pagewarden
