#pragma once
// The dialog's number check: digits 0 to 9 only, at least one, and a value
// that fits `most` (a 32-bit int unless the setting is scaled up later).

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace tallyra::options {

std::optional<std::int32_t> ParseWholeNumber(
    std::string_view text, std::int32_t most = std::numeric_limits<std::int32_t>::max());

}  // namespace tallyra::options
