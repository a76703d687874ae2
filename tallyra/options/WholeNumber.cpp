/*
 * Accepts ASCII digits only, with no sign or spaces, and returns nullopt once the running value
 * exceeds most. For example, "0042" gives 42.
 */
#include "tallyra/options/WholeNumber.h"

namespace tallyra::options {

std::optional<std::int32_t> ParseWholeNumber(std::string_view text, std::int32_t most) {
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > most) return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

}  // namespace tallyra::options
