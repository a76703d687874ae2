#pragma once
// The per-day sums gathered into the periods the summary and the chart
// show: single days, or billing months.

#include <optional>
#include <vector>

#include "common/LocalDateTime.h"
#include "ledgerly/RecordsDatabase.h"
#include "ledgerly/Views.h"

namespace tallyra::ledgerly {

struct PeriodSums {
  tallyra::LocalDateTime start;  // the first day, at 00:00
  tallyra::LocalDateTime end;    // the day after the last, at 00:00
  Totals sums;
};

// One period per day from `first` up to, not including, `end` (both at
// 00:00), days without rows included with zero sums. `days` is oldest first.
std::vector<PeriodSums> ByDay(const std::vector<DaySum>& days, tallyra::LocalDateTime first,
                              tallyra::LocalDateTime end);

// One period per billing month from the one holding the first day to the
// one holding the last (of `span` when given, else of `days`), oldest
// first; months without rows have zero sums. nullopt when the billing day
// is not 1..31.
std::optional<std::vector<PeriodSums>> ByBillingMonth(
    const std::vector<DaySum>& days, int billingDay,
    const std::optional<DaySpan>& span = std::nullopt);

}  // namespace tallyra::ledgerly
