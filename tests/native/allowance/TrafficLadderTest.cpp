// The traffic warnings of a billing month: each level once, only the highest
// at start-up and after a correction, the used-up notice once, all due again
// in a new month; and whether the line is hung up at the limit.
#include "tallyra/allowance/TrafficLadder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "tallyra/allowance/LimitHangUp.h"
#include "tallyra/allowance/TrafficUse.h"

namespace tallyra::allowance {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Exactly 2 MiB, so the labels show "2MB" and percentages of it come out in round figures.
constexpr std::int64_t kLimit = 2 * 1048576;
constexpr char kUsedUp[] = "本月流量限额2MB已经用完，您目前正在超额使用中。";

class TrafficLadderTest : public ::testing::Test {
 protected:
  // The plan has no limit until this line sets one; the last test builds a plan without it.
  TrafficLadderTest() { plan.limitBytes = kLimit; }

  // One step at the first byte of `percent` of the allowance; the alert
  // text, or "" for none.
  std::string At(double percent) {
    // ceil takes the first whole byte at or past the percentage: 81 % is 1698693.12 bytes, so the
    // step gets 1698694, shown as 1.62MB.
    return ladder.Step(static_cast<std::int64_t>(std::ceil(kLimit * percent / 100)), plan)
        .alertText;
  }

  TrafficPlan plan;
  TrafficLadder ladder;
};

TEST_F(TrafficLadderTest, EachLevelWarnsOnceAsTrafficGrowsThenTheUsedUpNoticeOnce) {
  std::vector<std::string> alerts;
  std::vector<std::string> logLines;
  // In steps of 4096 bytes, the first step past 80 % is 1679360 bytes (80.08 %), shown as 80% and
  // 1.6MB. The first past 95 % is 1994752, shown as 95% and 1.9MB. The step at 2097152 lands
  // exactly on the limit.
  for (std::int64_t used = 0; used <= kLimit * 3 / 2; used += 4096) {
    const LadderStep step = ladder.Step(used, plan);
    if (!step.alertText.empty()) alerts.push_back(step.alertText);
    if (!step.logLine.empty()) logLines.push_back(step.logLine);
  }
  EXPECT_THAT(alerts, ElementsAre("本月流量已用80%（1.6MB / 2MB）",
                                  "本月流量已用95%（1.9MB / 2MB）", kUsedUp));
  // The log line for the used-up step is a shorter text than its alert; the level lines match
  // their alerts.
  EXPECT_THAT(logLines, ElementsAre("本月流量已用80%（1.6MB / 2MB）",
                                    "本月流量已用95%（1.9MB / 2MB）", "流量超额使用中！"));
}

TEST_F(TrafficLadderTest, AtStartOnlyTheHighestLevelCrossedWarns) {
  // A first step at 96 % has passed both the 80 and the 95 level, but it gives one alert, with the
  // actual figure.
  EXPECT_EQ(At(96), "本月流量已用96%（1.92MB / 2MB）");
  // 97 % crosses no level not yet given.
  EXPECT_EQ(At(97), "");
  EXPECT_EQ(At(100), kUsedUp);

  TrafficLadder overAtStart;
  // Starting at twice the limit skips the levels and gives only the used-up notice, flagged by
  // usedUp.
  const LadderStep step = overAtStart.Step(kLimit * 2, plan);
  EXPECT_EQ(step.alertText, kUsedUp);
  EXPECT_TRUE(step.usedUp);
  EXPECT_EQ(overAtStart.Step(kLimit * 3, plan).alertText, "");
}

TEST_F(TrafficLadderTest, ANewMonthWarnsAgainFromTheFirstLevel) {
  ASSERT_EQ(At(120), kUsedUp);
  // Clears what was given, so 85 % warns again for the 80 level.
  ladder.StartNextMonth();
  EXPECT_EQ(At(0), "");
  EXPECT_EQ(At(85), "本月流量已用85%（1.7MB / 2MB）");
  EXPECT_EQ(At(100), kUsedUp);
}

TEST_F(TrafficLadderTest, ACorrectionWarnsTheHighestLevelAtTheCorrectedFigure) {
  ASSERT_EQ(At(81), "本月流量已用81%（1.62MB / 2MB）");
  ladder.Rebase();  // the provider counts more
  // After an upward correction the step warns once, at the highest level now passed.
  EXPECT_EQ(At(97), "本月流量已用97%（1.94MB / 2MB）");
  ladder.Rebase();  // the provider counts less
  EXPECT_EQ(At(50), "");
  // The correction down to 50 % made the 80 level due again.
  EXPECT_EQ(At(82), "本月流量已用82%（1.64MB / 2MB）");
}

TEST_F(TrafficLadderTest, TheUsedUpNoticeStaysGivenForTheMonthAcrossACorrection) {
  ASSERT_EQ(At(110), kUsedUp);
  ladder.Rebase();
  EXPECT_EQ(At(90), "本月流量已用90%（1.8MB / 2MB）");
  // 105 % gives nothing because the used-up notice was already given this month.
  EXPECT_EQ(At(105), "");
}

TEST_F(TrafficLadderTest, OnlyWhatTrafficCountNamesCountsAgainstTheLevels) {
  const MonthTraffic month{.bytesIn = kLimit * 3 / 4, .bytesOut = kLimit / 2};
  plan.count = TrafficCount::ReceivedOnly;
  // Counting received bytes only gives three quarters of the limit, 75 %, below both levels.
  // Counting both ways gives 1.25 times the limit, so the same ladder then gives the used-up
  // notice.
  EXPECT_EQ(ladder.Step(CountedTraffic(month, plan), plan).alertText, "");
  plan.count = TrafficCount::ReceivedAndSent;
  EXPECT_EQ(ladder.Step(CountedTraffic(month, plan), plan).alertText, kUsedUp);
}

TEST_F(TrafficLadderTest, NoLevelsLeaveOnlyTheUsedUpNoticeAndNoAllowanceNothing) {
  // With no levels, only reaching the limit itself alerts.
  plan.hintLevels.clear();
  EXPECT_EQ(At(99), "");
  EXPECT_EQ(At(100), kUsedUp);

  TrafficPlan none;
  TrafficLadder unlimited;
  // A plan never given a limit here warns at no figure.
  EXPECT_EQ(unlimited.Step(kLimit * 1000, none).alertText, "");
}

TEST(LimitHangUpTest, OnlyADialUpEntryIsHungUpAndOnlyWhenAsked) {
  // A text comes back only when asked and for a dial-up entry, and it names that entry.
  EXPECT_EQ(HangUpAtLimit(true, {.dialUp = true, .entry = "宽带连接"}),
            "已用完本月限额，断开宽带连接");
  EXPECT_EQ(HangUpAtLimit(false, {.dialUp = true, .entry = "宽带连接"}), std::nullopt);
  EXPECT_EQ(HangUpAtLimit(true, {.dialUp = false, .entry = ""}), std::nullopt);
}

}  // namespace
}  // namespace tallyra::allowance
