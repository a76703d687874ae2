/*
 * Measures and cuts UTF-8 text in UTF-16 units, which is the phonebook's length, by counting lead
 * bytes and skipping continuation bytes. It also trims blanks.
 */
#include "tallyra/detector/dialup/EntryText.h"

namespace tallyra::detector::dialup {

namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
// A four-byte sequence needs two UTF-16 units.
std::size_t UnitsOf(unsigned char lead) { return lead >= 0xF0 ? 2 : 1; }

}  // namespace

// Example: "aé" is three bytes but two units, and a four-byte character adds two.
std::size_t PhonebookLength(std::string_view utf8) {
  std::size_t units = 0;
  for (unsigned char c : utf8) {
    if (!IsContinuation(c)) units += UnitsOf(c);
  }
  return units;
}

// Cuts before the lead byte whose character would pass the limit, so with limit 1 a two-unit
// character is dropped whole.
std::string TruncatePhonebookText(std::string_view utf8, std::size_t limit) {
  std::size_t units = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    auto c = static_cast<unsigned char>(utf8[i]);
    if (IsContinuation(c)) continue;
    units += UnitsOf(c);
    if (units > limit) return std::string(utf8.substr(0, i));
  }
  return std::string(utf8);
}

std::string TrimText(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  auto first = text.find_first_not_of(kBlanks);
  // Empty or all-blank text gives an empty string.
  if (first == std::string_view::npos) return {};
  auto last = text.find_last_not_of(kBlanks);
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace tallyra::detector::dialup
