#pragma once
// The text forms of byte counts and durations shown and stored across the
// main program.

#include <cstdint>
#include <string>

namespace tallyra::core {

// "0byte", "1023byte", "1.13KB", "1MB", "1.5GB": the viewer's amount form too.
std::string FormatBytes(double bytes);
// "0分钟", "0分59秒", "1小时2分5秒"; negative parts keep their sign.
std::string FormatDuration(std::int64_t seconds);
// "01:02:05", "100:00:00", "00:-30:00".
std::string SecondToTime(std::int64_t seconds);

}  // namespace tallyra::core
