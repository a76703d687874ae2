#pragma once
// The allowance plan's keys in Tallyra.ini's [Options] and their defaults.

#include <cstdint>
#include <string_view>

namespace tallyra::allowance::ini {

inline constexpr std::string_view kTrafficLimit = "TrafficLimit";
inline constexpr std::string_view kTrafficCount = "TrafficCount";
inline constexpr std::string_view kTrafficHint = "TrafficHint";
inline constexpr std::string_view kTrafficAdjust = "TrafficAdjust";
inline constexpr std::string_view kHangUpAtLimit = "HangUpAtLimit";

inline constexpr std::int64_t kDefaultTrafficLimit = 0;           // MB; 0: no traffic allowance
inline constexpr int kDefaultTrafficCount = 0;                    // received and sent
inline constexpr std::string_view kDefaultTrafficHint = "80,95";  // as stored
inline constexpr int kDefaultHintLevels[] = {80, 95};             // as read
inline constexpr std::int64_t kDefaultTrafficAdjust = 0;
inline constexpr bool kDefaultHangUpAtLimit = false;

// One megabyte of the traffic allowance.
inline constexpr std::int64_t kMegabyte = 1'048'576;
// The largest allowance taken, 1 PB: percentages of it stay exact in 64 bits.
inline constexpr std::int64_t kMostTrafficLimit = std::int64_t{1} << 30;

}  // namespace tallyra::allowance::ini
