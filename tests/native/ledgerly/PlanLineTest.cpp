#include "ledgerly/PlanLine.h"

#include <gtest/gtest.h>

#include "common/fakes/MemoryFileSystem.h"
#include "common/posix/GbkCodec.h"

namespace tallyra::ledgerly {
namespace {

constexpr std::int64_t kMB = 1'048'576;

TEST(PlanLineTest, ShowsEachAllowanceThatIsSet) {
  const MonthUse used{72'000, {1'500'000, 500'000}};
  struct Case {
    std::int64_t hours;
    allowance::TrafficPlan plan;
    MonthUse used;
    std::string line;
  } cases[] = {
      {0, {}, used, ""},
      {50, {}, used, "时间限额 50小时，已用 40%"},
      {0, {.limitBytes = 2 * kMB}, used, "流量限额 2MB，已用 95%"},
      {50, {.limitBytes = 2 * kMB}, used, "时间限额 50小时，已用 40%；流量限额 2MB，已用 95%"},
      // Received only, and the provider's correction on top of the totals.
      {0,
       {.limitBytes = 2 * kMB, .count = allowance::TrafficCount::ReceivedOnly},
       used,
       "流量限额 2MB，已用 71%"},
      {0, {.limitBytes = 2 * kMB, .adjustBytes = kMB}, used, "流量限额 2MB，已用 145%"},
      {0, {.limitBytes = 2 * kMB, .adjustBytes = -3 * kMB}, used, "流量限额 2MB，已用 0%"},
      // Over the hours allowance, and a negative used time counted as none.
      {10, {}, used, "时间限额 10小时，已用 200%"},
      {10, {}, {-5, {}}, "时间限额 10小时，已用 0%"},
  };
  for (const Case& c : cases) EXPECT_EQ(PlanLineText(c.hours, c.plan, c.used), c.line) << c.line;
}

class PlanLineFileTest : public ::testing::Test {
 protected:
  std::string LineOf(const std::string& options) {
    files.Put("/p/Tallyra.ini", "[Options]\r\n" + options);
    return PlanLine(IniFile({files, locks, codec}, "/p/Tallyra.ini"), now, "yyyy-M-d");
  }

  fakes::MemoryFileSystem files;
  fakes::InProcessLocks locks;
  GbkCodec codec;
  LocalDateTime now = *LocalDateTime::FromDate(2004, 3, 10);
};

TEST_F(PlanLineFileTest, ReadsTheSettingsAndTotalsAsTallyraDoes) {
  const std::string totals = "AllTime=72000\r\nTotalIn=1500000\r\nTotalOut=500000\r\n";
  struct Case {
    std::string options;
    std::string line;
  } cases[] = {
      // TimeLimit absent is Tallyra's 50 hours; 0 is none.
      {"TimeLimit=0\r\n", ""},
      {"", "时间限额 50小时，已用 40%"},
      {"TimeLimit=abc\r\n", "时间限额 50小时，已用 40%"},
      {"TimeLimit=-3\r\n", "时间限额 50小时，已用 40%"},
      {"TimeLimit=0\r\nTrafficLimit=2\r\nTrafficAdjust=1048576\r\n", "流量限额 2MB，已用 145%"},
      {"TimeLimit=0\r\nTrafficLimit=2\r\nTrafficCount=1\r\n", "流量限额 2MB，已用 71%"},
      // Values that cannot be used take their defaults.
      {"TimeLimit=0\r\nTrafficLimit=x\r\n", ""},
      {"TimeLimit=0\r\nTrafficLimit=2\r\nTrafficCount=7\r\nTrafficAdjust=z\r\n",
       "流量限额 2MB，已用 95%"},
      // The totals of the month ending on 21 March count; those of a month
      // that has ended do not, nor does its correction.
      {"Month=2004-3-21\r\nTimeLimit=0\r\nTrafficLimit=2\r\n", "流量限额 2MB，已用 95%"},
      {"Month=2004-3-10\r\nTrafficLimit=2\r\nTrafficAdjust=1048576\r\n",
       "时间限额 50小时，已用 0%；流量限额 2MB，已用 0%"},
  };
  for (const Case& c : cases) EXPECT_EQ(LineOf(totals + c.options), c.line) << c.options;
}

}  // namespace
}  // namespace tallyra::ledgerly
