#include "tallyra/core/Formatters.h"

#include <cstdio>
#include <string>

namespace tallyra::core {
namespace {

// Delphi's "#.##": up to two decimals, trailing zeros and a bare point dropped.
std::string TwoDecimals(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  std::string text = buffer;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  if (text == "-0") text = "0";
  return text;
}

std::string PlainNumber(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.15g", value);
  return buffer;
}

}  // namespace

std::string FormatBytes(double bytes) {
  constexpr double kKilo = 1024.0, kMega = kKilo * 1024, kGiga = kMega * 1024;
  if (bytes >= kGiga) return TwoDecimals(bytes / kGiga) + "GB";
  if (bytes >= kMega) return TwoDecimals(bytes / kMega) + "MB";
  if (bytes >= kKilo) return TwoDecimals(bytes / kKilo) + "KB";
  return PlainNumber(bytes) + "byte";
}

std::string FormatDuration(std::int64_t seconds) {
  const std::int64_t hours = seconds / 3600;
  const std::int64_t minutes = seconds % 3600 / 60;
  const std::int64_t rest = seconds % 60;
  std::string text;
  // Negative hours and seconds are shown too, so an overtime keeps its size.
  if (hours != 0) text += std::to_string(hours) + "小时";
  text += std::to_string(minutes) + "分";
  text += rest != 0 ? std::to_string(rest) + "秒" : std::string("钟");
  return text;
}

std::string SecondToTime(std::int64_t seconds) {
  char buffer[80];
  std::snprintf(buffer, sizeof buffer, "%.2lld:%.2lld:%.2lld",
                static_cast<long long>(seconds / 3600), static_cast<long long>(seconds % 3600 / 60),
                static_cast<long long>(seconds % 60));
  return buffer;
}

}  // namespace tallyra::core
