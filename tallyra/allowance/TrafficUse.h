#pragma once
// The billing month's traffic against the plan: what counts, how much of the
// allowance that is, what is left, and the label texts.

#include <cstdint>
#include <string>

#include "common/IniFile.h"
#include "tallyra/allowance/PlanSettings.h"

namespace tallyra::allowance {

// The month's raw totals: TotalIn and TotalOut of the closed sessions plus the
// running session's bytes.
struct MonthTraffic {
  std::int64_t bytesIn = 0;
  std::int64_t bytesOut = 0;
};

// TotalIn and TotalOut of the closed sessions as Tallyra.ini holds them; a
// negative or unreadable total counts as zero.
MonthTraffic ReadMonthTraffic(const IniFile& file);

// TotalIn + TotalOut (or TotalIn alone), without the correction.
std::int64_t RawCounted(const MonthTraffic& traffic, TrafficCount count);
// The raw count plus TrafficAdjust, never below zero.
std::int64_t CountedTraffic(const MonthTraffic& traffic, const TrafficPlan& plan);

// Whole percent of `limit` that `used` reaches, rounded down (95.9 % is 95);
// `limit` must be above zero.
std::int64_t UsedPercent(std::int64_t used, std::int64_t limit);
// What is left of `limit`, zero once it is used up.
std::int64_t Remaining(std::int64_t used, std::int64_t limit);

// "本月流量：1.91MB / 2MB (95%)"
std::string UsageLabel(std::int64_t used, std::int64_t limit);
// "剩余流量：94.88KB"
std::string RemainingLabel(std::int64_t used, std::int64_t limit);

enum class Allowance { Hours, Traffic };

// The allowance nearer its end, for the status bar's gauge: hours unless a
// traffic allowance is set and a larger share of it is used.
Allowance NearerEnd(std::int32_t usedSeconds, std::int32_t allowanceSeconds, std::int64_t usedBytes,
                    std::int64_t limitBytes);

// The status bar's gauge: the allowance it shows and its range and position.
// Hours in seconds, as the gauge counts them without a traffic allowance;
// traffic in ten-thousandths of the allowance, which fit the gauge's int.
struct GaugeReading {
  Allowance allowance = Allowance::Hours;
  int range = 0;
  int position = 0;
};

GaugeReading GaugeFor(std::int32_t usedSeconds, std::int32_t allowanceSeconds,
                      std::int64_t usedBytes, std::int64_t limitBytes);

}  // namespace tallyra::allowance
