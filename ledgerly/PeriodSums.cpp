/*
 * Splits per-day sums into consecutive periods, either single days or billing months. Both entry
 * points first lay out empty periods that cover the span. Gather then walks the days and the
 * periods together in one forward pass, adding each day's totals into the period that holds it.
 */
#include "ledgerly/PeriodSums.h"

#include "common/BillingMonth.h"

namespace tallyra::ledgerly {
namespace {

void Add(Totals& into, const Totals& day) {
  into.count += day.count;
  into.seconds += day.seconds;
  into.minutes += day.minutes;
  into.received += day.received;
  into.sent += day.sent;
}

// Adds every day of `days` to the period holding it; `periods` is in time
// order and `days` too.
void Gather(std::vector<PeriodSums>& periods, const std::vector<DaySum>& days) {
  auto period = periods.begin();
  for (const DaySum& day : days) {
    while (period != periods.end() && period->end <= day.day) ++period;
    if (period == periods.end()) return;
    if (day.day >= period->start) Add(period->sums, day.sums);
  }
}

}  // namespace

std::vector<PeriodSums> ByDay(const std::vector<DaySum>& days, LocalDateTime first,
                              LocalDateTime end) {
  std::vector<PeriodSums> periods;
  // Only first is truncated to its date; end is compared as given.
  for (LocalDateTime day = first.Date(); day < end; day = day.AddDays(1))
    periods.push_back({day, day.AddDays(1), {}});
  Gather(periods, days);
  return periods;
}

std::optional<std::vector<PeriodSums>> ByBillingMonth(const std::vector<DaySum>& days,
                                                      int billingDay,
                                                      const std::optional<DaySpan>& span) {
  std::vector<PeriodSums> periods;
  std::optional<DaySpan> shown = span;
  // Without a given span, the span runs from the first day to the day after the last.
  if (!shown && !days.empty()) shown = DaySpan{days.front().day, days.back().day.AddDays(1)};
  if (!shown || shown->end <= shown->first) {
    // An empty span still validates the billing day, so a bad one gives nullopt as it would with
    // rows.
    if (billingDay < 1 || billingDay > 31) return std::nullopt;
    return periods;
  }
  auto month = tallyra::BillingMonthOf(shown->first, billingDay);
  while (month && month->start < shown->end) {
    periods.push_back({month->start, month->end, {}});
    // Each month starts where the previous one ended; a nullopt from BillingMonthOf ends the loop.
    month = tallyra::BillingMonthOf(month->end, billingDay);
  }
  // A span that produced no period at all is reported as nullopt.
  if (periods.empty()) return std::nullopt;
  Gather(periods, days);
  return periods;
}

}  // namespace tallyra::ledgerly
