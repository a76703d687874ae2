// The forecast and the daily budget over billing days of every length,
// including 29 to 31 in short months and the first day of a month.
#include "tallyra/allowance/MonthForecast.h"

#include <gtest/gtest.h>

#include "common/fakes/FakeClock.h"

namespace tallyra::allowance {
namespace {

// Allowances are counted in seconds and in bytes.
constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kMB = 1048576;

// Midnight unless an hour is given. The result is dereferenced, which relies on every date used
// here being a valid date.
LocalDateTime At(int year, int month, int day, int hour = 0) {
  return *LocalDateTime::FromFields({year, month, day, hour, 0, 0, 0});
}

// One table row: the billing day, the time, and the hours and traffic as used-then-allowance
// pairs. An empty string expects no line of that kind.
struct Case {
  const char* what;
  int billingDay;
  LocalDateTime now;
  std::optional<AllowanceUse> hours;
  std::optional<AllowanceUse> traffic;
  const char* projection;
  const char* runOut;
  const char* budget;
};

class MonthForecastTest : public ::testing::Test {
 protected:
  // The fake clock is set and then read back, so the forecast uses the clock's own value of the
  // time.
  MonthForecast ForecastAt(const Case& row) {
    clock.Set(row.now);
    const LocalDateTime now = clock.Now();
    return ForecastMonth({*BillingMonthOf(now, row.billingDay), now, row.hours, row.traffic});
  }

  fakes::FakeClock clock;
};

TEST_F(MonthForecastTest, ProjectionRunOutDayAndBudgetOverBillingDays) {
  // Take "exactly one day in". 2 hours used in 1 day projects 62 hours over 31 days. The 50 hours
  // last 25 days, which ends on 26 December. The 48 hours left over the 30 remaining days give 1
  // hour 36 minutes a day. In the February row, 15 hours in 15 days runs out 20 days after 31
  // January. That row leaves 5 hours for 13 days, which is 23 minutes a day.
  const Case cases[] = {
      {"first day of a calendar month, billing day 1: no pace yet", 1, At(2026, 12, 1),
       AllowanceUse{0, 31 * kHour}, std::nullopt, "", "", "今后每天可用1小时0分钟"},
      {"billing day 31 in February: Jan 31 to Feb 28, 13 days left", 31, At(2026, 2, 15),
       AllowanceUse{15 * kHour, 20 * kHour}, std::nullopt, "按目前用量，本月预计用网时28小时",
       "预计2月20日用完", "今后每天可用23分钟"},
      {"billing day 30 on 29 February: a new month of 30 days, a third of a day in", 30,
       At(2024, 2, 29, 8), AllowanceUse{0, 30 * kHour}, std::nullopt, "", "",
       "今后每天可用1小时0分钟"},
      {"billing day 29 in February: Feb 28 to Mar 29, its last day", 29, At(2026, 3, 28, 12),
       AllowanceUse{57 * kHour, 60 * kHour}, std::nullopt, "按目前用量，本月预计用网时58小时", "",
       "今后每天可用3小时0分钟"},
      {"billing day 15 on the first of a month: 28 days, 14 left", 15, At(2026, 3, 1),
       AllowanceUse{7 * kHour, 10 * kHour}, std::nullopt, "按目前用量，本月预计用网时14小时",
       "预计3月7日用完", "今后每天可用12分钟"},
      {"exactly one day in", 1, At(2026, 12, 2), AllowanceUse{2 * kHour, 50 * kHour}, std::nullopt,
       "按目前用量，本月预计用网时62小时", "预计12月26日用完", "今后每天可用1小时36分钟"},
      {"running out exactly at the month's end is no run-out day", 1, At(2026, 12, 11),
       AllowanceUse{10 * kHour, 31 * kHour}, std::nullopt, "按目前用量，本月预计用网时31小时", "",
       "今后每天可用1小时0分钟"},
      {"already used up: nothing left a day", 1, At(2026, 12, 11),
       AllowanceUse{40 * kHour, 30 * kHour}, std::nullopt, "按目前用量，本月预计用网时124小时", "",
       "今后每天可用0分钟"},
      {"both allowances, the traffic running out first", 1, At(2026, 12, 16),
       AllowanceUse{90581, 60 * kHour}, AllowanceUse{1246925989, 2150 * kMB},
       "按目前用量，本月预计用网时52小时、流量2.4GB", "预计12月28日用完",
       "今后每天可用2小时10分钟、60.05MB"},
      {"both allowances, neither running out", 1, At(2026, 12, 26, 12),
       AllowanceUse{40 * kHour, 50 * kHour}, AllowanceUse{1637 * kMB, 2048 * kMB},
       "按目前用量，本月预计用网时49小时、流量1.94GB", "", "今后每天可用1小时40分钟、68.5MB"},
      {"traffic alone", 21, At(2026, 12, 31), std::nullopt, AllowanceUse{0, 1024 * kMB},
       "按目前用量，本月预计流量0byte", "", "今后每天可用48.76MB"},
      {"no allowance set", 21, At(2026, 12, 31), std::nullopt, std::nullopt, "", "", ""},
  };
  // SCOPED_TRACE puts the row's description into any failure message.
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    const MonthForecast forecast = ForecastAt(row);
    EXPECT_EQ(ProjectionText(forecast), row.projection);
    EXPECT_EQ(RunOutText(forecast), row.runOut);
    EXPECT_EQ(DailyBudgetText(forecast), row.budget);
  }
}

// The hours use 25 hours in 15 days, so the 42 hours last 25.2 days and end on 26 December. The
// traffic ends on 28 December. RunOutText shows the earlier of the two.
TEST_F(MonthForecastTest, TheRunOutDayOfEachAllowanceIsKept) {
  // Hours run out on 26 December, traffic on 28 December.
  const Case both{"",
                  1,
                  At(2026, 12, 16),
                  AllowanceUse{25 * kHour, 42 * kHour},
                  AllowanceUse{1246925989, 2150 * kMB},
                  "",
                  "",
                  ""};
  const MonthForecast two = ForecastAt(both);
  ASSERT_TRUE(two.hours && two.hours->runsOut && two.traffic && two.traffic->runsOut);
  EXPECT_EQ(*two.hours->runsOut, At(2026, 12, 26));
  EXPECT_EQ(*two.traffic->runsOut, At(2026, 12, 28));
  EXPECT_EQ(RunOutText(two), "预计12月26日用完");
}

}  // namespace
}  // namespace tallyra::allowance
