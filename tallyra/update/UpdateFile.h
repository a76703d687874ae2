#pragma once
// The update file on the update server: ANSI text of items separated by "*"
// and line breaks, e.g. "217*新增功能一*修正问题二". The first item is the
// newest build number, every further item one line about what is new.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallyra::update {

// Splits at every "*", carriage return and line feed and drops empty items.
// A part quoted with ' or " keeps those characters, quotes included, up to
// the same quote again (or the end). The text ends at a NUL byte. Works on
// the ANSI bytes: no GBK trail byte can be a separator or a quote.
std::vector<std::string> SplitUpdateItems(std::string_view text);

// A decimal whole number that fits 32 bits, with an optional sign and
// surrounding blanks; nothing otherwise.
std::optional<std::int32_t> ReadBuildNumber(std::string_view item);

}  // namespace tallyra::update
