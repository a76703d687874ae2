#include "tallyra/core/Formatters.h"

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

std::string SecondToTime(std::int64_t seconds) { return ClockDurationText(seconds); }

}  // namespace tallyra::core
