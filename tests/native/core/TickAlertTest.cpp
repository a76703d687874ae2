/*
 * These tests drive NextAlert as a three-state machine. State 0 means no warning yet, 1 means
 * warned, and 2 means overtime announced. For the state, allowance, month seconds and warning lead
 * given, it returns the next state plus the popup text and the event-log line.
 */
#include <gtest/gtest.h>

#include "tallyra/core/UsageAlerts.h"

namespace tallyra::core {
namespace {

TEST(TickAlertTest, AlertTable) {
  constexpr std::int32_t k50h = 50 * 3600;
  const std::string kOver50 = "本月限定的50小时已经用完，您目前正在超时使用中。";
  struct Case {
    const char* name;
    int state;
    std::int32_t allowance, month, warn;
    AlertStep expected;
  };
  // The minutes shown are the seconds left, divided by 60 and rounded down, so 299 gives 4.
  // Reaching 0 seconds left, or starting a run already over the allowance, moves to state 1
  // without any text.
  const Case cases[] = {
      {"more than the lead left", 0, k50h, k50h - 301, 300, {0, "", ""}},
      {"lead reached",
       0,
       k50h,
       k50h - 300,
       300,
       {1, "还有5分钟就要超时了！", "还有5分钟就要超时了！"}},
      {"299 left gives 4 minutes",
       0,
       k50h,
       k50h - 299,
       300,
       {1, "还有4分钟就要超时了！", "还有4分钟就要超时了！"}},
      {"warned, allowance just used", 1, k50h, k50h, 300, {1, "", ""}},
      {"warned, one second over", 1, k50h, k50h + 1, 300, {2, kOver50, "超时使用中！"}},
      {"overtime announced once", 2, k50h, k50h + 999, 300, {2, "", ""}},
      {"allowance 0, first tick", 0, 0, 0, 300, {1, "", ""}},
      {"allowance 0, then over",
       1,
       0,
       1,
       300,
       {2, "本月限定的0小时已经用完，您目前正在超时使用中。", "超时使用中！"}},
      {"lead above the allowance",
       0,
       3600,
       0,
       7200,
       {1, "还有60分钟就要超时了！", "还有60分钟就要超时了！"}},
      {"run starting in overtime", 0, k50h, k50h + 60, 300, {1, "", ""}},
  };
  for (const Case& c : cases) {
    const AlertStep step = NextAlert(c.state, c.allowance, c.month, c.warn);
    EXPECT_EQ(step.alertState, c.expected.alertState) << c.name;
    EXPECT_EQ(step.alertText, c.expected.alertText) << c.name;
    EXPECT_EQ(step.logLine, c.expected.logLine) << c.name;
  }
}

}  // namespace
}  // namespace tallyra::core
