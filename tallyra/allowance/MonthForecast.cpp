/*
 * Projects each allowance that is set forward at the pace of the billing month so far, then turns
 * the result into notice texts. ForecastMonth runs the same Forecast on the hours allowance
 * (seconds) and the traffic allowance (bytes). ProjectionText, RunOutText and DailyBudgetText each
 * read that forecast, and each returns an empty text when it has nothing to say.
 */
#include "tallyra/allowance/MonthForecast.h"

#include <algorithm>
#include <cmath>

#include "tallyra/core/Formatters.h"

namespace tallyra::allowance {
namespace {

AllowanceForecast Forecast(const AllowanceUse& use, const ForecastInput& input) {
  AllowanceForecast forecast;
  // LocalDateTime values are counted in days here, as AddDays and the whole-day check below treat
  // them.
  const double length = input.month.end.Value() - input.month.start.Value();
  const double elapsed = input.now.Value() - input.month.start.Value();
  if (elapsed >= 1) {
    const double used = static_cast<double>(use.used);
    // Example: 72000 s used after 10 days of a 30-day month gives 72000 × 3 = 216000 s projected.
    forecast.projected = std::llround(used * (length / elapsed));
    if (use.used > 0 && use.used < use.allowance) {
      // The day the allowance is reached at the same pace. With a 180000 s allowance, 72000 s used
      // and 10 days gone, that is 10 × 180000 / 72000 = 25 days after the start. The used > 0 test
      // keeps the division defined.
      const LocalDateTime out =
          input.month.start.AddDays(elapsed * static_cast<double>(use.allowance) / used);
      if (out < input.month.end) forecast.runsOut = out.Date();
    }
  }
  // The month ends at a midnight, so the days left are whole.
  const std::int64_t daysLeft =
      std::max<std::int64_t>(1, std::llround(input.month.end.Value() - input.now.Date().Value()));
  // An allowance already overused gives 0 per day rather than a negative amount.
  forecast.perDay = std::max<std::int64_t>(0, use.allowance - use.used) / daysLeft;
  return forecast;
}

// Joins the hours part and the traffic part with "、".
std::string Both(std::string hours, const std::string& traffic) {
  if (!hours.empty() && !traffic.empty()) hours += "、";
  return hours + traffic;
}

}  // namespace

MonthForecast ForecastMonth(const ForecastInput& input) {
  MonthForecast forecast;
  if (input.hours) forecast.hours = Forecast(*input.hours, input);
  if (input.traffic) forecast.traffic = Forecast(*input.traffic, input);
  return forecast;
}

std::string ProjectionText(const MonthForecast& forecast) {
  std::string hours;
  std::string traffic;
  if (forecast.hours && forecast.hours->projected)
    hours = "用网时" + std::to_string((*forecast.hours->projected + 1800) / 3600) + "小时";
  if (forecast.traffic && forecast.traffic->projected)
    traffic = "流量" + core::FormatBytes(static_cast<double>(*forecast.traffic->projected));
  if (hours.empty() && traffic.empty()) return {};
  return "按目前用量，本月预计" + Both(hours, traffic);
}

std::string RunOutText(const MonthForecast& forecast) {
  std::optional<LocalDateTime> first;
  // Keeps the earlier run-out day of the two allowances.
  for (const auto* part : {&forecast.hours, &forecast.traffic})
    if (*part && (*part)->runsOut && (!first || *(*part)->runsOut < *first))
      first = (*part)->runsOut;
  if (!first) return {};
  const CivilDateTime day = first->Fields();
  return "预计" + std::to_string(day.month) + "月" + std::to_string(day.day) + "日用完";
}

std::string DailyBudgetText(const MonthForecast& forecast) {
  std::string hours;
  std::string traffic;
  // Whole minutes: the budget never promises more than is left.
  if (forecast.hours) hours = core::FormatDuration(forecast.hours->perDay / 60 * 60);
  if (forecast.traffic) traffic = core::FormatBytes(static_cast<double>(forecast.traffic->perDay));
  if (hours.empty() && traffic.empty()) return {};
  return "今后每天可用" + Both(hours, traffic);
}

}  // namespace tallyra::allowance
