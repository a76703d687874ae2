#pragma once
// The correction that makes the counted month traffic match the provider's
// own figure. It is kept as TrafficAdjust, a difference in bytes, apart from
// the raw TotalIn and TotalOut, which it never changes; a new billing month
// starts it at 0 again.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/IniFile.h"
#include "tallyra/allowance/PlanSettings.h"
#include "tallyra/allowance/TrafficUse.h"

namespace tallyra::allowance {

// "本月已用流量(MB)" as typed: a decimal number of MB (1 MB = 1 048 576
// bytes), not negative, blanks around allowed. Bytes, or nullopt when it
// cannot be used.
std::optional<std::int64_t> ParseProviderFigure(std::string_view text);
// The field's text for a counted figure: MB with at most two decimals.
std::string ProviderFigureText(std::int64_t countedBytes);

// The TrafficAdjust under which the month's raw traffic counts as
// `providerBytes`.
std::int64_t AdjustmentFor(std::int64_t providerBytes, const MonthTraffic& raw, TrafficCount count);

// Stores TrafficAdjust in [Options]; false when Tallyra.ini could not be written.
[[nodiscard]] bool StoreAdjustment(IniFile& file, std::int64_t adjustBytes);
// A new billing month: the correction goes back to 0, in the plan and in
// the file.
[[nodiscard]] bool ClearAdjustment(IniFile& file, TrafficPlan& plan);

}  // namespace tallyra::allowance
