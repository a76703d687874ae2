/*
 * Builds the month view's allowance line from Tallyra.ini. PlanLine reads the traffic plan, the
 * month's used seconds and traffic, and the hours limit. PlanLineText then joins a time share and
 * a traffic share with '；'. When the month stored in Options/Month has ended, the used figures
 * stay zero and the traffic adjustment is dropped.
 */
#include "ledgerly/PlanLine.h"

#include <algorithm>
#include <limits>

#include "common/NumberText.h"
#include "tallyra/core/SettingsKeys.h"
#include "tallyra/core/StoredDate.h"

namespace tallyra::ledgerly {
namespace {

namespace keys = core::ini;

// As Tallyra takes TimeLimit: hours whose seconds fit 32 bits, else the default.
constexpr std::int64_t kMostHours = std::numeric_limits<std::int32_t>::max() / 3600;

std::int64_t TimeLimitHours(const IniFile& ini) {
  std::int64_t hours = ini.ReadInt64(keys::kOptions, keys::kTimeLimit, keys::kDefaultTimeLimit);
  // Out-of-range values fall back to the default rather than being clamped.
  return hours < 0 || hours > kMostHours ? keys::kDefaultTimeLimit : hours;
}

bool MonthEnded(const IniFile& ini, LocalDateTime now, std::string_view shortDatePattern) {
  auto end =
      core::ParseStoredDate(ini.ReadString(keys::kOptions, keys::kMonth, ""), shortDatePattern);
  // Counts as ended when now is at or past the stored end. A missing or unparsable date counts as
  // not ended.
  return end && !(now < *end);
}

std::string Share(std::string_view allowanceText, std::int64_t used, std::int64_t limit) {
  return std::string(allowanceText) + "，已用 " +
         std::to_string(allowance::UsedPercent(used, limit)) + "%";
}

}  // namespace

std::string PlanLineText(std::int64_t timeLimitHours, const allowance::TrafficPlan& plan,
                         const MonthUse& used) {
  std::string line;
  // Negative used seconds count as 0. The limit is in seconds, so 50 hours compares against
  // 180000.
  if (timeLimitHours > 0)
    line = Share("时间限额 " + std::to_string(timeLimitHours) + "小时",
                 std::max<std::int64_t>(0, used.seconds), timeLimitHours * 3600);
  if (plan.HasLimit()) {
    // The separator goes in only when a time share came first.
    if (!line.empty()) line += "；";
    line += Share("流量限额 " + ByteAmountText(static_cast<double>(plan.limitBytes)),
                  allowance::CountedTraffic(used.traffic, plan), plan.limitBytes);
  }
  return line;
}

std::string PlanLine(const IniFile& ini, LocalDateTime now, std::string_view shortDatePattern) {
  auto plan = allowance::ReadPlan(allowance::ReadPlanTexts(ini)).plan;
  MonthUse used;
  if (MonthEnded(ini, now, shortDatePattern))
    plan.adjustBytes = 0;  // the next month starts without a correction
  else
    used = {ini.ReadInt64(keys::kOptions, keys::kAllTime, 0), allowance::ReadMonthTraffic(ini)};
  return PlanLineText(TimeLimitHours(ini), plan, used);
}

}  // namespace tallyra::ledgerly
