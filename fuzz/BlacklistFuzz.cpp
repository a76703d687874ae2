// libFuzzer target: any bytes as url.txt followed, after the first NUL, by
// addresses separated by NULs. Parsing and matching must never crash, and
// the automaton must answer every address as the plain scan of the file's
// lines does (every line end CR, LF or CR LF; empty lines never match).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/Require.h"
#include "pagewarden/Blacklist.h"

namespace {

std::vector<std::string_view> Lines(std::string_view file) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < file.size()) {
    std::size_t end = file.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = file.size();
    lines.push_back(file.substr(start, end - start));
    start = end + (file.substr(end, 2) == "\r\n" ? 2 : 1);
  }
  return lines;
}

bool ScanMatches(const std::vector<std::string_view>& lines, std::string_view address) {
  for (auto line : lines)
    if (!line.empty() && address.find(line) != std::string_view::npos) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  auto split = input.find('\0');
  std::string_view file = input.substr(0, split);
  auto matcher = tallyra::pagewarden::ParseBlacklist(file);
  auto lines = Lines(file);
  std::string_view rest = split == std::string_view::npos ? "" : input.substr(split + 1);
  for (;;) {
    auto end = rest.find('\0');
    auto address = rest.substr(0, end);
    Require(matcher.Matches(address) == ScanMatches(lines, address),
            "the automaton answers as the plain scan");
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return 0;
}
