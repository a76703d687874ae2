#pragma once
// The month's time on its two labels, "本月合计" and "本月剩余": every text
// they show is written here. Offline they show the closed sessions' time in
// words; while a session runs, and when it closes, the month's time on the
// clock.

#include "tallyra/core/BillingMonth.h"
#include "tallyra/core/LabelBoard.h"

namespace tallyra::core {

enum class MonthTimeForm {
  Words,  // FormatDuration of the month's base
  Clock,  // SecondToTime of the month's seconds
};

void ShowMonthTime(LabelBoard& labels, const BillingMonth& month, MonthTimeForm form);
// The allowance left; negative in overtime.
void ShowRemainingTime(LabelBoard& labels, const BillingMonth& month, MonthTimeForm form);

}  // namespace tallyra::core
