#pragma once
// The two allowance alerts of the metering tick: a warning when the
// remaining allowance first falls to the warning lead time, and a notice
// when the month first goes into overtime. Each is given once per month.

#include <cstdint>
#include <string>
#include <string_view>

namespace tallyra::core {

inline constexpr std::string_view kAlertTitle = "Tallyra提醒您";

struct AlertStep {
  int alertState = 0;     // 0 none, 1 warned, 2 overtime announced
  std::string alertText;  // for ShowAlert; empty: nothing to show
  std::string logLine;    // for the event log; empty: nothing to log
};

AlertStep NextAlert(int alertState, std::int32_t allowanceSeconds, std::int32_t monthSeconds,
                    std::int32_t warnSeconds);

}  // namespace tallyra::core
