#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tallyra::detector::dialup {

// Length in the phonebook's characters (UTF-16 units) of a UTF-8 text.
std::size_t PhonebookLength(std::string_view utf8);
// The text cut to at most `limit` phonebook characters, never inside a character.
std::string TruncatePhonebookText(std::string_view utf8, std::size_t limit);
// Without leading and trailing blanks and line ends.
std::string TrimText(std::string_view text);

}  // namespace tallyra::detector::dialup
