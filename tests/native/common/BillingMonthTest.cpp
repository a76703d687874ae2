/*
 * Tests BillingMonthOf, which maps a moment and a billing day in 1..31 to the month of billing
 * that holds it. That month runs from the midnight of one billing day up to, but not including,
 * the next one. Where a month is shorter than the billing day, the boundary falls on its last day.
 * A table of edge cases fixes the exact ranges. A sweep over every day of two years checks that
 * the months tile the calendar with no gaps or overlaps. A day outside 1..31, or a month that
 * would run past the calendar's ends, gives no result.
 */
#include "common/BillingMonth.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tallyra {
namespace {

// The helpers dereference the optional, so they are only used with valid dates.
LocalDateTime Day(int y, int m, int d) { return *LocalDateTime::FromDate(y, m, d); }
LocalDateTime At(int y, int m, int d, int hh, int mm = 0, int ss = 0) {
  return *LocalDateTime::FromFields({y, m, d, hh, mm, ss, 0});
}

TEST(BillingMonth, RunsFromTheBillingDayUpToTheNextOne) {
  struct Case {
    LocalDateTime moment;
    int billingDay;
    LocalDateTime start, end;
  };
  // Worked case, day 31 at April 29: April has 30 days, so this month's boundary is April 30. The
  // moment falls before it, so the month runs from March 31 to April 30.
  const Case cases[] = {
      // Before, on and after the 21st.
      {At(2024, 3, 20, 23, 59, 59), 21, Day(2024, 2, 21), Day(2024, 3, 21)},
      {Day(2024, 3, 21), 21, Day(2024, 3, 21), Day(2024, 4, 21)},
      {At(2024, 3, 23, 12), 21, Day(2024, 3, 21), Day(2024, 4, 21)},
      // December into January.
      {At(2024, 12, 25, 8), 21, Day(2024, 12, 21), Day(2025, 1, 21)},
      {At(2025, 1, 5, 8), 21, Day(2024, 12, 21), Day(2025, 1, 21)},
      {Day(2024, 3, 1), 1, Day(2024, 3, 1), Day(2024, 4, 1)},
      // Day 31 in a 30-day month: the 30th.
      {At(2024, 4, 29, 23), 31, Day(2024, 3, 31), Day(2024, 4, 30)},
      {Day(2024, 4, 30), 31, Day(2024, 4, 30), Day(2024, 5, 31)},
      // February of a leap year and of a common year.
      {Day(2024, 2, 28), 29, Day(2024, 1, 29), Day(2024, 2, 29)},
      {Day(2024, 2, 29), 29, Day(2024, 2, 29), Day(2024, 3, 29)},
      {Day(2023, 2, 27), 29, Day(2023, 1, 29), Day(2023, 2, 28)},
      {Day(2023, 2, 28), 29, Day(2023, 2, 28), Day(2023, 3, 29)},
      {Day(2024, 2, 28), 30, Day(2024, 1, 30), Day(2024, 2, 29)},
      {Day(2024, 2, 29), 30, Day(2024, 2, 29), Day(2024, 3, 30)},
      {Day(2023, 2, 27), 31, Day(2023, 1, 31), Day(2023, 2, 28)},
      {Day(2023, 3, 1), 31, Day(2023, 2, 28), Day(2023, 3, 31)},
      {Day(2024, 2, 29), 31, Day(2024, 2, 29), Day(2024, 3, 31)},
  };
  for (const Case& c : cases) {
    // The label names the moment and the billing day in any failure.
    const std::string label =
        FormatDateTime(c.moment, "yyyy-MM-dd HH:mm:ss") + " day " + std::to_string(c.billingDay);
    const auto month = BillingMonthOf(c.moment, c.billingDay);
    ASSERT_TRUE(month) << label;
    EXPECT_EQ(IsoDate(month->start), IsoDate(c.start)) << label;
    EXPECT_EQ(IsoDate(month->end), IsoDate(c.end)) << label;
    // Start and end must each equal their own Date(), that is, fall at midnight.
    EXPECT_EQ(month->start, month->start.Date()) << label;
    EXPECT_EQ(month->end, month->end.Date()) << label;
  }
}

TEST(BillingMonth, EveryDayFallsIntoExactlyOneMonth) {
  for (int billingDay = 1; billingDay <= 31; ++billingDay) {
    // 731 days (365 in 2023 plus 366 in 2024) for each of the 31 billing days.
    for (LocalDateTime day = Day(2023, 1, 1); day < Day(2025, 1, 1); day = day.AddDays(1)) {
      // Noon is used, so a moment inside the day is tested rather than just its midnight.
      const auto month = BillingMonthOf(day.AddDays(0.5), billingDay);
      ASSERT_TRUE(month);
      ASSERT_LE(month->start, day) << IsoDate(day) << " day " << billingDay;
      ASSERT_LT(day, month->end) << IsoDate(day) << " day " << billingDay;
      // The neighbours meet at the boundaries, so no day is left out or shared.
      ASSERT_EQ(BillingMonthOf(month->end, billingDay)->start, month->end);
      ASSERT_EQ(BillingMonthOf(month->start.AddDays(-1), billingDay)->end, month->start);
      const CivilDateTime start = month->start.Fields();
      // For example, billing day 31 in February 2023 gives a start on the 28th.
      ASSERT_EQ(start.day, std::min(billingDay, DaysInMonth(start.year, start.month)));
    }
  }
}

TEST(BillingMonth, NoMonthForAnImpossibleDayOrBeyondTheCalendar) {
  EXPECT_FALSE(BillingMonthOf(Day(2024, 3, 10), 0));
  EXPECT_FALSE(BillingMonthOf(Day(2024, 3, 10), 32));
  EXPECT_FALSE(BillingMonthOf(Day(2024, 3, 10), -21));
  // Its month would end in January of year 10000.
  EXPECT_FALSE(BillingMonthOf(Day(9999, 12, 25), 21));
  // Its month would start in December of year 0.
  EXPECT_FALSE(BillingMonthOf(Day(1, 1, 5), 21));
  // The last month that still ends inside the calendar is allowed.
  EXPECT_EQ(BillingMonthOf(Day(9999, 12, 5), 21)->end, Day(9999, 12, 21));
}

}  // namespace
}  // namespace tallyra
