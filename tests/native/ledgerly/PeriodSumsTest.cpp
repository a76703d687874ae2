// The per-day sums gathered into days and billing months.
#include "ledgerly/PeriodSums.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallyra::ledgerly {
namespace {

// Dereferenced unchecked, so each string must parse.
LocalDateTime Day(const std::string& iso) { return *ParseIsoDateTime(iso); }

// One session of `seconds` on each day named.
std::vector<DaySum> Sessions(const std::vector<std::pair<std::string, int>>& days) {
  std::vector<DaySum> sums;
  // Each day gets one session with its seconds, one minute, 10 bytes received and 1 sent.
  for (const auto& [day, seconds] : days) sums.push_back({Day(day), {1, seconds, 1, 10, 1}});
  return sums;
}

// "start..last day: seconds" for each period.
std::vector<std::string> Described(const std::vector<PeriodSums>& periods) {
  std::vector<std::string> texts;
  for (const PeriodSums& p : periods)
    texts.push_back(IsoDate(p.start) + ".." + IsoDate(p.end.AddDays(-1)) + ": " +
                    std::to_string(p.sums.seconds));
  return texts;
}

TEST(PeriodSums, BillingMonthsOnDays1_15And31AcrossAYearEndAndALeapDay) {
  // Each day's seconds are a power of two, so a sum names its days.
  auto days = Sessions({{"2023-12-14", 1},
                        {"2023-12-15", 2},
                        {"2023-12-31", 4},
                        {"2024-01-01", 8},
                        {"2024-01-15", 16},
                        {"2024-02-28", 32},
                        {"2024-02-29", 64},
                        {"2024-03-01", 128}});
  const struct {
    int billingDay;
    std::vector<std::string> months;
  } cases[] = {
      {1,
       {"2023-12-01..2023-12-31: 7", "2024-01-01..2024-01-31: 24", "2024-02-01..2024-02-29: 96",
        "2024-03-01..2024-03-31: 128"}},
      {15,
       {"2023-11-15..2023-12-14: 1", "2023-12-15..2024-01-14: 14", "2024-01-15..2024-02-14: 16",
        "2024-02-15..2024-03-14: 224"}},
      // A month shorter than the 31st bills from its last day.
      {31,
       {"2023-11-30..2023-12-30: 3", "2023-12-31..2024-01-30: 28", "2024-01-31..2024-02-28: 32",
        "2024-02-29..2024-03-30: 192"}},
  };
  // Billing day 15 puts 14 December in the month from 15 November, so its sum is 1. Day 31 starts
  // November's month on the 30th and February 2024's on the 29th, giving 3, and then 192 for 29
  // February plus 1 March.
  for (const auto& c : cases) {
    auto months = ByBillingMonth(days, c.billingDay);
    ASSERT_TRUE(months) << c.billingDay;
    EXPECT_EQ(Described(*months), c.months) << c.billingDay;
  }
}

TEST(PeriodSums, MonthsWithoutRowsBetweenOthersCountZeroAndABadBillingDayGivesNone) {
  auto months = ByBillingMonth(Sessions({{"2024-01-05", 1}, {"2024-04-05", 2}}), 21);
  ASSERT_TRUE(months);
  // Rows in January and April still yield the two empty months between them, each summing 0.
  EXPECT_EQ(Described(*months),
            (std::vector<std::string>{"2023-12-21..2024-01-20: 1", "2024-01-21..2024-02-20: 0",
                                      "2024-02-21..2024-03-20: 0", "2024-03-21..2024-04-20: 2"}));
  // No rows gives an empty list, but billing days 0 and 32 give no list at all, even with no rows.
  EXPECT_TRUE(ByBillingMonth({}, 21)->empty());
  EXPECT_FALSE(ByBillingMonth(Sessions({{"2024-01-05", 1}}), 0));
  EXPECT_FALSE(ByBillingMonth(Sessions({{"2024-01-05", 1}}), 32));
  EXPECT_FALSE(ByBillingMonth({}, 32));
}

TEST(PeriodSums, DaysCoverTheRangeWholeWithEmptyDaysAsZero) {
  auto days = Sessions({{"2024-02-27", 1}, {"2024-02-29", 2}, {"2024-03-02", 4}});
  // The range end is exclusive, rows outside it on 27 February and 2 March are dropped, and days
  // without rows appear with 0.
  EXPECT_EQ(Described(ByDay(days, Day("2024-02-28"), Day("2024-03-02"))),
            (std::vector<std::string>{"2024-02-28..2024-02-28: 0", "2024-02-29..2024-02-29: 2",
                                      "2024-03-01..2024-03-01: 0"}));
}

}  // namespace
}  // namespace tallyra::ledgerly
