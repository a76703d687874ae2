/*
 * Finds the billing period holding a moment by counting months as one integer, so stepping a month
 * back or forward across a year boundary is plain arithmetic.
 */
#include "common/BillingMonth.h"

#include <algorithm>

namespace tallyra {
namespace {

// `monthIndex` counts months from January of year 0.
std::optional<LocalDateTime> BillingDayIn(long long monthIndex, int billingDay) {
  // Before January of year 0 the / and % below would give the wrong year and month.
  if (monthIndex < 0) return std::nullopt;
  const int year = static_cast<int>(monthIndex / 12);
  const int month = static_cast<int>(monthIndex % 12) + 1;
  return LocalDateTime::FromDate(year, month, std::min(billingDay, DaysInMonth(year, month)));
}

}  // namespace

std::optional<BillingPeriod> BillingMonthOf(LocalDateTime moment, int billingDay) {
  if (billingDay < 1 || billingDay > 31) return std::nullopt;
  const LocalDateTime date = moment.Date();
  const CivilDateTime fields = date.Fields();
  long long first = fields.year * 12LL + (fields.month - 1);
  auto start = BillingDayIn(first, billingDay);
  // Billing day 15 on 10 March: 15 March is later, so the period runs from 15 February to 15
  // March.
  if (start && date < *start) start = BillingDayIn(--first, billingDay);
  auto end = BillingDayIn(first + 1, billingDay);
  if (!start || !end) return std::nullopt;
  return BillingPeriod{*start, *end};
}

}  // namespace tallyra
