// Saves of Tallyra.ini that fail: each leaves a line in the event log, and
// the program goes on with the figures in memory.
#include <gtest/gtest.h>

#include "tests/native/core/SessionFixture.h"

namespace tallyra::core {
namespace {

constexpr const char* kTotalsNotSaved = "本月累计未能保存到Tallyra.ini";

class SaveFailureTest : public SessionTest {
 protected:
  void BreakIni(bool broken = true) { files.failWrites = broken; }
};

TEST_F(SaveFailureTest, TotalsNotSavedAtDisconnectOrExitAreLoggedEachTime) {
  Connect();
  TickAfter(5'000);
  BreakIni();
  window.events.clear();
  Disconnect();
  EXPECT_EQ(EventTexts(),
            (std::vector<std::string>{"网络已断开", "在线时长 1分钟", kTotalsNotSaved}));

  window.events.clear();
  Logic().Life().RunExitSequence();
  EXPECT_EQ(EventTexts(), (std::vector<std::string>{kTotalsNotSaved}));
}

TEST_F(SaveFailureTest, APeriodicSaveThatKeepsFailingIsLoggedOnceUntilOneSucceeds) {
  ASSERT_TRUE(Ini().WriteInteger("Options", "Interval", 1));
  Connect();
  window.events.clear();
  BreakIni();
  for (int second = 0; second < 5; ++second) TickAfter(1'000);
  EXPECT_EQ(EventTexts(), (std::vector<std::string>{kTotalsNotSaved}));

  BreakIni(false);
  TickAfter(1'000);
  EXPECT_EQ(Option("AllTime"), "6");
  BreakIni();
  TickAfter(1'000);
  TickAfter(1'000);
  EXPECT_EQ(EventTexts(), (std::vector<std::string>{kTotalsNotSaved, kTotalsNotSaved}));
}

TEST_F(SaveFailureTest, AMonthClosedWithoutSavingLogsItsHistoryLineAndTheNewEnd) {
  Logic();
  // A lock that cannot be taken fails the save as a write does.
  locks.failAcquire = true;
  clock.Set(At(2024, 3, 21));
  ASSERT_TRUE(Logic().Session().CheckMonthRollover());
  EXPECT_EQ(EventTexts(), (std::vector<std::string>{"2024年03月的历史记录未能保存到Tallyra.ini",
                                                    "本月结帐日期未能保存到Tallyra.ini"}));
  EXPECT_EQ(Logic().Month().MonthEnd(), At(2024, 4, 21));
}

}  // namespace
}  // namespace tallyra::core
