#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/native/core/SessionFixture.h"

namespace tallyra::core {
namespace {

class TickTest : public SessionTest {};

TEST_F(TickTest, TickShowsTimesTotalsSpeedsAndGaugeInOrder) {
  StoreTotals(3600, 1'048'576);
  detector.Transfer(50'000'000, 7'000'000);  // before the session: not counted
  Connect();
  detector.Transfer(1536, 512);
  view.log.clear();
  TickAfter(1'200);

  EXPECT_TRUE(LoggedInOrder({
      LabelLine(Label::OnlineTime, "00:00:01"),
      LabelLine(Label::MonthTime, "01:00:01"),
      LabelLine(Label::RemainingTime, "48:59:59"),
      LabelLine(Label::MonthBytesOut, "512byte"),
      LabelLine(Label::OutSpeed, "512byte"),
      LabelLine(Label::InSpeed, "1.5KB"),
      "progress position 3601",
  }));
  EXPECT_EQ(view.labels[Label::MonthBytesIn], "1MB");  // unchanged, so not sent again
  EXPECT_EQ(Logic().Session().MonthTraffic().in, 1'048'576 + 1536);

  detector.Transfer(2048, 0);
  TickAfter(1'000);
  EXPECT_EQ(view.labels[Label::InSpeed], "2KB");
  EXPECT_EQ(view.labels[Label::OutSpeed], "0byte");
}

// Online time is counted by the tick count, which setting the clock does not
// move: a clock sync during a session neither adds nor removes online time,
// while the record's begin and end keep the local times they were taken at.
TEST_F(TickTest, SettingTheClockDuringASessionLeavesOnlineTimeAlone) {
  const LocalDateTime begin = *LocalDateTime::FromFields({2024, 3, 10, 9, 30, 0, 0});
  clock.Set(begin);
  StoreTotals(600);
  Connect();
  TickAfter(60'000);
  clock.Set(clock.Now().AddDays(1.0 / 24));  // an hour ahead
  TickAfter(1'000);
  EXPECT_EQ(view.labels[Label::OnlineTime], "00:01:01");
  EXPECT_EQ(view.labels[Label::MonthTime], "00:11:01");
  clock.Set(clock.Now().AddDays(-2.0 / 24));  // an hour behind the true time
  TickAfter(1'000);
  EXPECT_EQ(view.labels[Label::OnlineTime], "00:01:02");
  EXPECT_EQ(view.labels[Label::MonthTime], "00:11:02");

  Disconnect();
  ASSERT_EQ(store.records.size(), 1u);
  EXPECT_EQ(store.records[0].UseTimeI, 62);
  EXPECT_EQ(store.records[0].BeginTime, begin);
  EXPECT_EQ(store.records[0].EndTime, clock.Now());
}

// Only a change of image is sent: the icon turns in seconds that moved data
// either way and rests on the first online image in quiet ones.
TEST_F(TickTest, TrayIconTurnsOnlyWhileDataMoves) {
  Connect();
  struct Second {
    std::uint64_t in, out;
  };
  for (Second second : {Second{0, 0}, {1500, 0}, {0, 40}, {0, 0}, {0, 0}, {1, 0}}) {
    detector.Transfer(second.in, second.out);
    TickAfter(1'000);
  }
  Disconnect();
  std::vector<std::string> images;
  for (const std::string& line : view.log)
    if (line.starts_with("tray image")) images.push_back(line);
  EXPECT_EQ(images,
            (std::vector<std::string>{"tray image online", "tray image busy", "tray image online",
                                      "tray image busy", "tray image idle"}));
}

TEST_F(TickTest, OfflineTickChangesNothing) {
  Logic();
  view.log.clear();
  TickAfter(1'000);
  EXPECT_TRUE(view.log.empty());
  EXPECT_EQ(Option("AllTime"), "<none>");
}

TEST_F(TickTest, SavePeriod60SavesAtSessionSeconds0_60And120) {
  ASSERT_TRUE(Ini().WriteInteger("Options", "Interval", 60));
  Connect();
  std::vector<int> savedAt;
  std::string last = Option("AllTime");
  for (int second = 0; second <= 130; ++second) {
    Logic().Session().OnMeterTick();
    if (Option("AllTime") != last) {
      last = Option("AllTime");
      savedAt.push_back(second);
    }
    clock.AdvanceMs(1000);
  }
  EXPECT_EQ(savedAt, (std::vector<int>{0, 60, 120}));
}

TEST_F(TickTest, PeriodicSaveWritesTheRunningMonthFigures) {
  StoreTotals(100, 5'000'000'000);
  Connect();
  detector.Transfer(300, 40);
  TickAfter(60'000);
  EXPECT_EQ(Option("AllTime"), "160");
  EXPECT_EQ(Option("TotalIn"), "5000000300");
  EXPECT_EQ(Option("TotalOut"), "40");
}

TEST_F(TickTest, WarningsComeOnceAndAgainAfterTheMonthRollsOver) {
  clock.Set(*LocalDateTime::FromFields({2024, 3, 20, 23, 0, 0, 0}));
  ASSERT_TRUE(Ini().WriteInteger("Options", "TimeLimit", 1));
  StoreTotals(3000);
  Connect();
  TickAfter(400'000);  // 200 seconds left
  TickAfter(1'000);
  EXPECT_EQ(EventTexts().back(), "还有3分钟就要超时了！");
  TickAfter(200'000);  // over
  TickAfter(1'000);
  EXPECT_EQ(EventTexts().back(), "超时使用中！");
  EXPECT_EQ(Logic().Month().AlertState(), 2);

  TickAfter(3'600'000);  // 00:... on the 21st: a new month with a fresh allowance
  EXPECT_EQ(Logic().Month().AlertState(), 0);
  const std::size_t lines = EventTexts().size();
  TickAfter(3'000'000);  // 600 seconds left of the new month
  EXPECT_EQ(EventTexts().size(), lines);
  TickAfter(400'000);  // 200 left
  EXPECT_EQ(EventTexts().back(), "还有3分钟就要超时了！");
}

TEST_F(TickTest, TickCountWrapIsHarmlessAndTheStatusPopupFollowsTheTick) {
  internet.name = "宽带连接";
  clock.SetTick(0xFFFFF000u);
  Connect();
  Logic().Popups().OnTrayMouseEnter();
  view.log.clear();
  TickAfter(10'000);
  EXPECT_EQ(Logic().Session().Running().Seconds(), 10);
  EXPECT_TRUE(LoggedInOrder({LabelLine(Label::OnlineTime, "00:00:10"), "status popup text"}));
}

}  // namespace
}  // namespace tallyra::core
