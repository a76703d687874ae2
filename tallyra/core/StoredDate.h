#pragma once
// The date form of Options/Month: written in the user's short date form and
// read back with it, also when it was written under another regional setting
// and the fields can still be told apart.

#include <optional>
#include <string>
#include <string_view>

#include "common/LocalDateTime.h"

namespace tallyra::core {

// The short date form, or ISO yyyy-MM-dd when that form cannot be read back
// (a pattern with month names, say).
std::string FormatStoredDate(LocalDateTime date, std::string_view shortDatePattern);
// Tries the short date form, then year-month-day with a four-digit year (ISO
// and the default form). A field's width must fit its place: the year of a
// "yyyy" pattern has four digits, so 21/3/2024 never reads as year 21.
std::optional<LocalDateTime> ParseStoredDate(std::string_view text,
                                             std::string_view shortDatePattern);

}  // namespace tallyra::core
