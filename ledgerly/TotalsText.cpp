#include "ledgerly/TotalsText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ledgerly {
namespace {

// "#.##": at most two decimals, no trailing zeros, no point for a whole
// value and no digit before the point below 1.
std::string HashPattern(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  std::string text = buffer;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  if (text.rfind("0.", 0) == 0) text.erase(0, 1);
  return text;
}

std::string ShortestDecimal(double value) {
  char buffer[64];
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
    if (std::strtod(buffer, nullptr) == value) break;
  }
  return buffer;
}

}  // namespace

std::string TotalDurationText(std::int64_t seconds) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld",
                static_cast<long long>(seconds / 3600), static_cast<long long>(seconds % 3600 / 60),
                static_cast<long long>(seconds % 60));
  return buffer;
}

std::string TotalAmountText(double bytes) {
  struct Unit {
    double size;
    const char* name;
  };
  static constexpr Unit kUnits[] = {{1073741824.0, "GB"}, {1048576.0, "MB"}, {1024.0, "KB"}};
  for (const Unit& unit : kUnits) {
    if (bytes >= unit.size) {
      double rounded = std::round(bytes / unit.size * 10000.0) / 10000.0;
      return HashPattern(rounded) + unit.name;
    }
  }
  return ShortestDecimal(bytes) + "byte";
}

}  // namespace ledgerly
