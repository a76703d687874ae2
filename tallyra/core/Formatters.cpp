#include "tallyra/core/Formatters.h"

#include <cstdio>
#include <string>

#include "common/NumberText.h"

namespace tallyra::core {

std::string FormatBytes(double bytes) { return ByteAmountText(bytes); }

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
