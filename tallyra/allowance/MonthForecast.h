#pragma once
// Where the billing month is heading at its pace so far: the use projected
// to its end, the day an allowance runs out, and what is left per day.

#include <cstdint>
#include <optional>
#include <string>

#include "common/BillingMonth.h"
#include "common/LocalDateTime.h"

namespace tallyra::allowance {

// One allowance: seconds of the hours allowance or bytes of the traffic one.
struct AllowanceUse {
  std::int64_t used = 0;
  std::int64_t allowance = 0;
};

struct ForecastInput {
  BillingPeriod month;
  LocalDateTime now;  // within `month`
  // nullopt: that allowance is not set (TimeLimit or TrafficLimit 0).
  std::optional<AllowanceUse> hours;
  std::optional<AllowanceUse> traffic;
};

struct AllowanceForecast {
  // The use at the month's end at the pace so far; once a whole day has passed.
  std::optional<std::int64_t> projected;
  // The day the allowance runs out at that pace, when before the month's end.
  std::optional<LocalDateTime> runsOut;
  // What is left for each day up to the month's end, today included.
  std::int64_t perDay = 0;
};

struct MonthForecast {
  std::optional<AllowanceForecast> hours;    // seconds
  std::optional<AllowanceForecast> traffic;  // bytes
};

MonthForecast ForecastMonth(const ForecastInput& input);

// "按目前用量，本月预计用网时52小时、流量2.4GB"; empty before a whole day has
// passed or without an allowance.
std::string ProjectionText(const MonthForecast& forecast);
// "预计12月28日用完", the earlier day of the two; empty when neither runs out.
std::string RunOutText(const MonthForecast& forecast);
// "今后每天可用1小时40分钟、68.5MB"; empty without an allowance.
std::string DailyBudgetText(const MonthForecast& forecast);

}  // namespace tallyra::allowance
