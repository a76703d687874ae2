/*
 * Turns amounts into text: Rounded rounds in decimal, working on the shortest digits that read
 * back as the double, and the public functions shape its result. TwoDecimalsText drops the zero
 * before the point, ByteAmountText picks a unit and ClockDurationText splits seconds into three
 * fields.
 */
#include "common/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace tallyra {
namespace {

// The shortest digits that read back as `value`, so 1.005 is rounded as the
// 1.005 it was written as and not as the double just below it.
std::string ShortestFixed(double value) {
  // The fixed form of the largest double has 309 digits, and that of the smallest positive one
  // about 326 characters; both fit.
  char buffer[400];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return std::string(buffer, result.ptr);
}

// `value` rounded half away from zero to at most `decimals` places, in plain
// notation without trailing zeros.
std::string Rounded(double value, int decimals) {
  if (!std::isfinite(value)) return std::isnan(value) ? "NAN" : value < 0 ? "-INF" : "INF";
  std::string digits = ShortestFixed(std::fabs(value));
  std::size_t point = digits.find('.');
  if (point == std::string::npos) point = digits.size();
  // Index of the first digit dropped: for "1.125" with 2 decimals it is 4, and that digit '5'
  // makes up true.
  const std::size_t keep = point + (decimals > 0 ? 1 + decimals : 0);
  if (keep < digits.size()) {
    const bool up = digits[keep] >= '5';
    digits.resize(keep);
    if (up) {
      std::size_t at = digits.size();
      // Carries left over 9s and past the point; when every digit was 9 a leading 1 is added, so
      // "9.995" becomes "10.00" and then "10".
      while (at > 0) {
        --at;
        if (digits[at] == '.') continue;
        if (digits[at] != '9') {
          ++digits[at];
          break;
        }
        digits[at] = '0';
        if (at == 0) digits.insert(digits.begin(), '1');
      }
    }
  }
  // Trailing zeros are stripped only after a point, so "100" stays "100".
  if (digits.find('.') != std::string::npos) {
    while (digits.back() == '0') digits.pop_back();
    if (digits.back() == '.') digits.pop_back();
  }
  // A negative amount that rounds to zero gives "0", never "-0".
  if (value < 0 && digits != "0") digits.insert(digits.begin(), '-');
  return digits;
}

}  // namespace

std::string TwoDecimalsText(double value) {
  std::string text = Rounded(value, 2);
  const std::size_t zero = text.front() == '-' ? 1 : 0;
  // "0.5" becomes ".5" and "-0.5" becomes "-.5".
  if (text.compare(zero, 2, "0.") == 0) text.erase(zero, 1);
  return text;
}

std::string ByteAmountText(double bytes) {
  struct Unit {
    double size;
    std::string_view name;
  };
  static constexpr Unit kUnits[] = {{1073741824.0, "GB"}, {1048576.0, "MB"}, {1024.0, "KB"}};
  // Largest unit first: 1536 is below 1048576 but reaches 1024, so it gives "1.5KB".
  for (const Unit& unit : kUnits)
    if (bytes >= unit.size) return TwoDecimalsText(bytes / unit.size) + std::string(unit.name);
  return Rounded(bytes, 0) + "byte";
}

std::string ClockDurationText(std::int64_t seconds) {
  char buffer[80];
  // The precision .2 pads to two digits with the sign kept apart. Division rounds toward zero, so
  // -1800 seconds gives 0, -30 and 0.
  std::snprintf(buffer, sizeof buffer, "%.2lld:%.2lld:%.2lld",
                static_cast<long long>(seconds / 3600), static_cast<long long>(seconds % 3600 / 60),
                static_cast<long long>(seconds % 60));
  return buffer;
}

}  // namespace tallyra
