/*
 * Tests how the billing month is computed, loaded, closed and archived, using a settable clock, a
 * fake ini file and a recording view. ComputeMonthEnd gives the next midnight of the billing day
 * after now, clamped to the month's length. A rollover archives the month's time and bytes under
 * History, stores the new end as Month and zeroes the counters. Impossible billing days and stored
 * ends that are unreadable or too far ahead fall back to a computed end.
 */
#include <gtest/gtest.h>

#include "common/BillingMonth.h"

#include "tests/native/core/MainWindowFixture.h"

namespace tallyra::core {
namespace {

using BillingMonthTest = MainWindowTest;

// Queued for a billing day out of range; the cases for day 0 and day 45 then use the 21st.
constexpr const char* kBadDay =
    "结帐日期设置错误！\r\n请咨询当地电信部门("
    "默认的21号表示该ISP计费系统每月21日零点开始新一轮计时)";

TEST_F(BillingMonthTest, MonthEndIsTheNextBillingDayAfterToday) {
  struct Case {
    LocalDateTime now;
    int billingDay;
    LocalDateTime end;
    bool warned;
  };
  // The end is strictly after now, so at the billing day's very midnight the next month's end is
  // chosen. A day past the month's length clamps: day 30 gives 29 February in 2024 and 28 February
  // in 2023. The month after uses the day again, so 29 February with day 30 ends on 30 March.
  const Case cases[] = {
      {At(2024, 3, 20, 23, 59, 59), 21, At(2024, 3, 21), false},
      {At(2024, 3, 21), 21, At(2024, 4, 21), false},
      {At(2024, 12, 25, 12), 21, At(2025, 1, 21), false},
      {At(2024, 1, 30), 30, At(2024, 2, 29), false},
      {At(2023, 1, 30), 30, At(2023, 2, 28), false},
      {At(2024, 1, 31, 8), 31, At(2024, 2, 29), false},
      {At(2024, 4, 10), 31, At(2024, 4, 30), false},
      {At(2024, 4, 30), 31, At(2024, 5, 31), false},
      {At(2024, 2, 29), 30, At(2024, 3, 30), false},
      {At(2024, 4, 10), 0, At(2024, 4, 21), true},
      {At(2024, 4, 10), 45, At(2024, 4, 21), true},
  };
  for (const Case& c : cases) {
    clock.Set(c.now);
    Logic().Month().SetBillingDay(c.billingDay);
    view.laterWarnings.clear();
    EXPECT_EQ(Logic().Month().ComputeMonthEnd(), c.end)
        << FormatDateTime(c.now, "yyyy-MM-dd HH:mm:ss");
    ASSERT_EQ(view.laterWarnings.size(), c.warned ? 1u : 0u) << c.billingDay;
    if (c.warned) {
      EXPECT_EQ(view.laterWarnings[0], kBadDay);
    }
    EXPECT_TRUE(view.messages.empty());
  }
}

TEST_F(BillingMonthTest, TheTrayAndTheViewerAgreeOnEveryMonthEnd) {
  // Every day from December 2023 through January 2025, against each billing day 1 to 31, must
  // match BillingMonthOf.
  for (LocalDateTime day = At(2023, 12, 1); day < At(2025, 2, 1); day = day.AddDays(1)) {
    clock.Set(day);
    for (int billingDay = 1; billingDay <= 31; ++billingDay) {
      Logic().Month().SetBillingDay(billingDay);
      const auto period = BillingMonthOf(day, billingDay);
      ASSERT_TRUE(period);
      ASSERT_EQ(Logic().Month().ComputeMonthEnd(), period->end)
          << FormatDateTime(day, "yyyy-MM-dd") << " day " << billingDay;
    }
  }
  EXPECT_TRUE(view.laterWarnings.empty());
}

// The warning waits until the window is idle, so the start-up goes on to
// metering; no modal box holds it up.
TEST_F(BillingMonthTest, AnImpossibleBillingDayIsReportedAtEveryLoadButOnceAtTheFirst) {
  clock.Set(At(2024, 4, 10));
  ASSERT_TRUE(Ini().WriteInteger("Options", "ISP", 45));
  Start();
  // The warning is queued, not shown as a message, and start-up still computes the end on the
  // 21st.
  EXPECT_EQ(view.laterWarnings, (std::vector<std::string>{kBadDay}));
  EXPECT_EQ(Option("Month"), "2024/4/21");
  Logic().Loader().Reload();
  // Each reload warns again.
  EXPECT_EQ(view.laterWarnings.size(), 2u);
  EXPECT_TRUE(view.messages.empty());
}

TEST_F(BillingMonthTest, TheMonthClosesAtMidnightOfTheBillingDay) {
  clock.Set(At(2024, 3, 20, 23, 59, 59));
  // 3725 seconds is 1 hour 2 minutes 5 seconds, 1536 bytes is 1.5KB and 1610612736 bytes is 1.5GB;
  // these form the three fields of the archived line.
  files.Put(kIni, "[Options]\r\nAllTime=3725\r\nTotalIn=1536\r\nTotalOut=1610612736\r\n");
  Start();
  const BillingMonth& month = Logic().Month();
  ASSERT_EQ(month.BaseSeconds(), 3725);
  EXPECT_FALSE(Logic().Session().CheckMonthRollover());

  clock.Set(At(2024, 3, 21));
  clock.SetTick(777);
  // The running session restarts at the current tick and time.
  EXPECT_TRUE(Logic().Session().CheckMonthRollover());
  EXPECT_EQ(Ini().ReadString("History", "2024年03月", ""), "1小时2分5秒|1.5KB|1.5GB");
  EXPECT_EQ(Option("Month"), "2024/4/21");
  EXPECT_EQ(month.MonthEnd(), At(2024, 4, 21));
  EXPECT_EQ(month.Seconds(), 0);
  EXPECT_EQ(month.BaseSeconds(), 0);
  EXPECT_EQ(Logic().Session().Running().Seconds(), 0);
  EXPECT_EQ(month.BytesIn(), 0);
  EXPECT_EQ(month.BytesOut(), 0);
  EXPECT_EQ(Logic().Session().Running().StartTick(), 777u);
  EXPECT_EQ(Logic().Session().Running().StartTime(), At(2024, 3, 21));
  EXPECT_EQ(view.labels[Label::MonthTime], "00:00:00");
  ASSERT_EQ(view.history.size(), 1u);
  EXPECT_EQ(view.history[0], (HistoryRow{"2024年03月", {"1小时2分5秒", "1.5KB", "1.5GB"}}));
  EXPECT_EQ(store.records.size(), 0u);
}

TEST_F(BillingMonthTest, FirstStartAfterTheMonthEndClosesTheStoredMonthWithoutARecord) {
  files.Put(kIni,
            "[Options]\r\nMonth=2024/2/21\r\nAllTime=3725\r\nTotalIn=1536\r\nTotalOut=1048576\r\n");
  // Even a session already open is not recorded while starting.
  clock.Set(At(2024, 2, 20));
  // The session opened before Start, yet closing the stored month during start-up writes no
  // record.
  Logic().Session().OnConnected(-1);
  clock.Set(At(2024, 3, 10, 9, 30));
  Start();
  EXPECT_EQ(store.records.size(), 0u);
  EXPECT_EQ(
      Ini().ReadSectionValues("History"),
      (std::vector<std::pair<std::string, std::string>>{{"2024年02月", "1小时2分5秒|1.5KB|1MB"}}));
  EXPECT_EQ(Option("Month"), "2024/3/21");
  EXPECT_EQ(Logic().Month().Seconds(), 0);
  EXPECT_EQ(Logic().Month().BytesIn(), 0);
  EXPECT_EQ(view.progressPosition, 0);
  ASSERT_EQ(view.history.size(), 1u);
}

TEST_F(BillingMonthTest, AMonthEndThatCannotBeStoredIsLoggedAndHoldsForTheRun) {
  files.failWrites = true;
  Start();
  // With writes failing, the new end reaches only the event log, and the computed end is still
  // used in memory.
  ASSERT_EQ(window.events.size(), 1u);
  EXPECT_EQ(window.events[0], "2024/3/10 9:30:00 本月结帐日期未能保存到Tallyra.ini");
  EXPECT_EQ(Logic().Month().MonthEnd(), At(2024, 3, 21));
}

TEST_F(BillingMonthTest, AMonthEndFarInThePastGivesOneLineAndANewEnd) {
  // Ends long past give a single History line, keyed by the stored end's month; 60 seconds is
  // written as a minute and zero bytes as 0byte.
  files.Put(kIni, "[Options]\r\nMonth=1999/1/21\r\nAllTime=60\r\n");
  Start();
  EXPECT_EQ(
      Ini().ReadSectionValues("History"),
      (std::vector<std::pair<std::string, std::string>>{{"1999年01月", "1分钟|0byte|0byte"}}));
  EXPECT_EQ(Option("Month"), "2024/3/21");
}

TEST_F(BillingMonthTest, AMonthEndFarInTheFutureIsTreatedAsUnreadable) {
  files.Put(kIni, "[Options]\r\nMonth=2090/1/21\r\nAllTime=60\r\n");
  Start();
  // A far-future end is discarded but AllTime is kept, so the next boundary closes normally.
  EXPECT_EQ(Logic().Month().MonthEnd(), At(2024, 3, 21));
  EXPECT_EQ(Option("Month"), "2024/3/21");
  EXPECT_EQ(Logic().Month().Seconds(), 60);

  clock.Set(At(2024, 3, 21, 0, 0, 1));
  EXPECT_TRUE(Logic().Session().CheckMonthRollover());
  EXPECT_EQ(Option("Month"), "2024/4/21");
}

TEST_F(BillingMonthTest, AnUnreadableMonthIsReplacedByTheComputedEnd) {
  files.Put(kIni, "[Options]\r\nMonth=next week\r\n");
  Start();
  EXPECT_EQ(Logic().Month().MonthEnd(), At(2024, 3, 21));
  EXPECT_EQ(Option("Month"), "2024/3/21");
}

TEST_F(BillingMonthTest, ARolloverWhileOnlineRecordsTheSessionPartBeforeTheBoundary) {
  Start();
  clock.Set(At(2024, 3, 20, 22));
  Logic().Session().OnConnected(-1);
  clock.Set(At(2024, 3, 21, 0, 0, 1));
  // The part before the boundary is stored as one record, and the session restarts at the current
  // time.
  EXPECT_TRUE(Logic().Session().CheckMonthRollover());
  EXPECT_EQ(store.records.size(), 1u);
  EXPECT_EQ(Logic().Session().Running().StartTime(), At(2024, 3, 21, 0, 0, 1));

  // Still online at the next boundary: the part since the last one.
  clock.Set(At(2024, 4, 21));
  EXPECT_TRUE(Logic().Session().CheckMonthRollover());
  EXPECT_EQ(store.records.size(), 2u);

  // Offline at the one after: nothing more.
  Logic().Session().OnDisconnected(-1);
  // Disconnecting stores the rest, so the later rollover has nothing to add.
  EXPECT_EQ(store.records.size(), 3u);
  clock.Set(At(2024, 5, 21));
  EXPECT_TRUE(Logic().Session().CheckMonthRollover());
  EXPECT_EQ(store.records.size(), 3u);
}

TEST_F(BillingMonthTest, TwoClosingsUnderTheSameKeyKeepOnlyTheLater) {
  Start();
  // Both dates fall under March's key, so the second archive replaces the first.
  Logic().History().Archive(At(2024, 3, 5), 60, 0, 0);
  Logic().History().Archive(At(2024, 3, 21), 120, 0, 0);
  EXPECT_EQ(
      Ini().ReadSectionValues("History"),
      (std::vector<std::pair<std::string, std::string>>{{"2024年03月", "2分钟|0byte|0byte"}}));
}

TEST_F(BillingMonthTest, HistoryRowsHaveThreeColumnsOnlyWhenTheValueHasThreeFields) {
  PutIni(
      "[History]\r\n2004年04月=2小时5分钟|1.5MB|300KB\r\n2004年05月=2小时5分钟\r\n"
      "2004年06月=a|b\r\n2004年07月=a||b|c\r\n=\r\n");
  Logic().History().Load();
  // A value splits on | only when it has exactly three fields; anything else stays in one column,
  // and the entry with an empty key is dropped.
  const std::vector<HistoryRow> expected = {
      {"2004年04月", {"2小时5分钟", "1.5MB", "300KB"}},
      {"2004年05月", {"2小时5分钟"}},
      {"2004年06月", {"a|b"}},
      {"2004年07月", {"a", "b", "c"}},
  };
  EXPECT_EQ(view.history, expected);
  EXPECT_EQ(files.writes, 0);
}

TEST_F(BillingMonthTest, RoundUpToMinuteRoundsUpAndNegativeCountsTowardZero) {
  // Positive seconds round up to a whole minute, while negatives move toward zero, so -90 becomes
  // -60.
  const std::pair<std::int32_t, std::int32_t> cases[] = {{0, 0},     {1, 60},  {61, 120},
                                                         {120, 120}, {-30, 0}, {-90, -60}};
  for (auto [before, after] : cases) {
    EXPECT_EQ(RoundUpToMinute(before), after) << before;
    files.Put(kIni, "[Options]\r\nAllTime=" + std::to_string(before) + "\r\n");
    Logic().Loader().Reload();
    Logic().Month().RoundUpToMinute();
    EXPECT_EQ(Logic().Month().Seconds(), after) << before;
    EXPECT_EQ(Logic().Month().BaseSeconds(), after) << before;
  }
}

TEST_F(BillingMonthTest, TimeZeroRestartsTheSessionCountOnlyWhenConfirmed) {
  files.Put(kIni, "[Options]\r\nAllTime=500\r\n");
  Logic().Loader().Reload();
  clock.Set(At(2024, 3, 10, 8));
  clock.SetTick(100);
  Logic().Session().OnConnected(-1);
  const RunningSession& session = Logic().Session().Running();
  clock.SetTick(90'000);

  // The queued Cancel answers the first confirmation. The second confirmation has no queued answer
  // and goes ahead.
  view.answers = {MessageResult::Cancel};
  Logic().Session().RestartSessionCount();
  EXPECT_EQ(session.StartTick(), 100u);

  Logic().Session().RestartSessionCount();
  EXPECT_EQ(session.StartTick(), 90'000u);
  // Confirming restarts only the tick; the start time and the month's base seconds are kept.
  EXPECT_EQ(session.StartTime(), At(2024, 3, 10, 8));
  EXPECT_EQ(Logic().Month().BaseSeconds(), 500);
  ASSERT_EQ(view.messages.size(), 2u);
  EXPECT_EQ(view.messages[1].text, "确定复位当前计时器？点击确定将把此次计时清零");
  EXPECT_EQ(view.messages[1].type, MessageType::Confirmation);
  EXPECT_EQ(view.messages[1].buttons, MessageButtons::OkCancel);
}

}  // namespace
}  // namespace tallyra::core
