#include "ledgerly/ExportCell.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace tallyra::ledgerly {

std::string PlainNumber(double value) {
  char digits[32];
  constexpr double kExactWholeNumbers = 9007199254740992.0;  // 2^53
  // Whole values up to 2^53 go through int64, so 3.0 gives "3". Others, such as 0.5 or 1e20, take
  // to_chars' shortest form.
  auto [end, error] =
      std::trunc(value) == value && std::fabs(value) <= kExactWholeNumbers
          ? std::to_chars(digits, digits + sizeof digits, static_cast<std::int64_t>(value))
          : std::to_chars(digits, digits + sizeof digits, value);
  // A failed conversion gives an empty string.
  return error == std::errc() ? std::string(digits, end) : std::string();
}

}  // namespace tallyra::ledgerly
