#pragma once
// The month view's use against the allowances: "时间限额 50小时，已用 40%；
// 流量限额 2MB，已用 95%".
//
// It counts what Tallyra counts, from Tallyra.ini's month totals (AllTime,
// TotalIn and TotalOut) plus TrafficAdjust, not from the month's records:
// the totals also hold a used time corrected in the options, and Tallyra
// compares the same figures with the same settings, so both programs show
// the same percentage. Totals whose month (Options/Month) has ended before
// now belong to a closed month, which Tallyra has not yet archived; the
// month the view shows has used nothing of them.

#include <cstdint>
#include <string>
#include <string_view>

#include "common/IniFile.h"
#include "common/LocalDateTime.h"
#include "tallyra/allowance/PlanSettings.h"
#include "tallyra/allowance/TrafficUse.h"

namespace tallyra::ledgerly {

struct MonthUse {
  std::int64_t seconds = 0;  // AllTime
  allowance::MonthTraffic traffic;
};

// The line for an hours allowance of `timeLimitHours` (0: none) and the
// traffic plan; empty when neither allowance is set.
std::string PlanLineText(std::int64_t timeLimitHours, const allowance::TrafficPlan& plan,
                         const MonthUse& used);

// The line as Tallyra.ini sets it at `now`; `shortDatePattern` reads Options/Month.
std::string PlanLine(const IniFile& ini, LocalDateTime now, std::string_view shortDatePattern);

}  // namespace tallyra::ledgerly
