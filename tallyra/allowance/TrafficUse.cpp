/*
 * Works out the billing month's counted traffic from the stored totals and the plan, its share of
 * the allowance and the label texts. It also sets the status-bar gauge, which shows whichever of
 * the hours and traffic allowances has the larger share used.
 */
#include "tallyra/allowance/TrafficUse.h"

#include <algorithm>

#include "tallyra/core/Formatters.h"
#include "tallyra/core/SettingsKeys.h"

namespace tallyra::allowance {

MonthTraffic ReadMonthTraffic(const IniFile& file) {
  const auto total = [&file](std::string_view key) {
    // A missing key reads as 0, and a negative stored total is raised to 0.
    return std::max<std::int64_t>(0, file.ReadInt64(core::ini::kOptions, key, 0));
  };
  return {total(core::ini::kTotalIn), total(core::ini::kTotalOut)};
}

std::int64_t RawCounted(const MonthTraffic& traffic, TrafficCount count) {
  return count == TrafficCount::ReceivedOnly ? traffic.bytesIn : traffic.bytesIn + traffic.bytesOut;
}

std::int64_t CountedTraffic(const MonthTraffic& traffic, const TrafficPlan& plan) {
  // The floor at zero covers a negative TrafficAdjust larger than the raw count.
  return std::max<std::int64_t>(0, RawCounted(traffic, plan.count) + plan.adjustBytes);
}

std::int64_t UsedPercent(std::int64_t used, std::int64_t limit) {
  // Below the limit (at most 2^50 bytes) the product stays within 64 bits.
  if (used < limit) return used * 100 / limit;
  // At or over the limit the ratio goes through double and is cut to a whole number: used 3 and
  // limit 2 give 150.
  return static_cast<std::int64_t>(static_cast<double>(used) / static_cast<double>(limit) * 100);
}

std::int64_t Remaining(std::int64_t used, std::int64_t limit) {
  return std::max<std::int64_t>(0, limit - used);
}

std::string UsageLabel(std::int64_t used, std::int64_t limit) {
  return "本月流量：" + core::FormatBytes(static_cast<double>(used)) + " / " +
         core::FormatBytes(static_cast<double>(limit)) + " (" +
         std::to_string(UsedPercent(used, limit)) + "%)";
}

std::string RemainingLabel(std::int64_t used, std::int64_t limit) {
  return "剩余流量：" + core::FormatBytes(static_cast<double>(Remaining(used, limit)));
}

Allowance NearerEnd(std::int32_t usedSeconds, std::int32_t allowanceSeconds, std::int64_t usedBytes,
                    std::int64_t limitBytes) {
  // Without a traffic limit the answer is always hours, so GaugeFor never divides by a zero limit.
  if (limitBytes <= 0) return Allowance::Hours;
  if (allowanceSeconds <= 0) return Allowance::Hours;  // an allowance of no hours is used up
  const double hours = static_cast<double>(usedSeconds) / allowanceSeconds;
  const double traffic = static_cast<double>(usedBytes) / static_cast<double>(limitBytes);
  // A tie goes to hours. E.g. 30 of 60 hours (0.5) against 600 of 1 000 bytes (0.6) gives Traffic.
  return traffic > hours ? Allowance::Traffic : Allowance::Hours;
}

GaugeReading GaugeFor(std::int32_t usedSeconds, std::int32_t allowanceSeconds,
                      std::int64_t usedBytes, std::int64_t limitBytes) {
  if (NearerEnd(usedSeconds, allowanceSeconds, usedBytes, limitBytes) == Allowance::Hours)
    return {Allowance::Hours, allowanceSeconds, usedSeconds};
  constexpr int kSteps = 10'000;
  // Traffic is nearer its end only while under the limit or once over it;
  // either way the gauge stops at full.
  const std::int64_t used = std::min(usedBytes, limitBytes);
  return {Allowance::Traffic, kSteps,
          static_cast<int>(static_cast<double>(used) / static_cast<double>(limitBytes) * kSteps)};
}

}  // namespace tallyra::allowance
