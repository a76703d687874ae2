#pragma once
// The billing month: from 00:00 on the billing day up to, not including,
// 00:00 on the next billing day. A month shorter than the billing day bills
// from its last day (billing day 31: 30 April, 28 or 29 February).

#include <optional>

#include "common/LocalDateTime.h"

namespace tallyra {

struct BillingPeriod {
  LocalDateTime start;  // the first day, at 00:00
  LocalDateTime end;    // the next period's first day, at 00:00

  friend bool operator==(const BillingPeriod&, const BillingPeriod&) = default;
};

// The billing month holding `moment`; nullopt when the billing day is not
// 1..31 or the month would begin or end outside years 1..9999.
std::optional<BillingPeriod> BillingMonthOf(LocalDateTime moment, int billingDay);

}  // namespace tallyra
