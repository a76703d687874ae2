/*
 * Splits the update file with a quote-aware scanner and parses the first item as a signed 32-bit
 * build number.
 */
#include "tallyra/update/UpdateFile.h"

#include <charconv>

namespace tallyra::update {
namespace {

bool IsSeparator(char c) { return c == '*' || c == '\r' || c == '\n'; }
bool IsQuote(char c) { return c == '\'' || c == '"'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::vector<std::string> SplitUpdateItems(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  std::vector<std::string> items;
  std::string item;
  char openQuote = 0;
  for (char c : text) {
    if (openQuote != 0) {
      // Quote characters fall through to the append below, so they stay in the item. For example,
      // "1*'a*b'*c" gives "1", "'a*b'" and "c".
      if (c == openQuote) openQuote = 0;
    } else if (IsQuote(c)) {
      openQuote = c;
    } else if (IsSeparator(c)) {
      // Runs of separators such as "\r\n" or "**" produce no empty item.
      if (!item.empty()) items.push_back(std::move(item));
      item.clear();
      continue;
    }
    item += c;
  }
  if (!item.empty()) items.push_back(std::move(item));
  return items;
}

std::optional<std::int32_t> ReadBuildNumber(std::string_view item) {
  while (!item.empty() && IsBlank(item.front())) item.remove_prefix(1);
  while (!item.empty() && IsBlank(item.back())) item.remove_suffix(1);
  // from_chars takes a minus but no plus.
  if (item.size() > 1 && item.front() == '+' && item[1] != '-') item.remove_prefix(1);
  std::int32_t number = 0;
  const char* end = item.data() + item.size();
  auto [stop, error] = std::from_chars(item.data(), end, number);
  // The empty check rejects an item of blanks only, and stop != end rejects trailing text such as
  // "217a". Overflow comes back as an error. "+5" reads as 5, while "+-5" keeps its plus and
  // fails.
  if (item.empty() || error != std::errc{} || stop != end) return std::nullopt;
  return number;
}

}  // namespace tallyra::update
