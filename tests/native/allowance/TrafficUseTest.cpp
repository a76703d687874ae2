// The month's traffic against the plan: what counts, the labels, and which
// allowance the gauge follows.
#include "tallyra/allowance/TrafficUse.h"

#include <gtest/gtest.h>

#include <tuple>

namespace tallyra::allowance {
namespace {

constexpr std::int64_t kMB = 1048576;

TEST(TrafficUseTest, CountedTrafficFollowsTrafficCountAndTheCorrection) {
  const MonthTraffic month{.bytesIn = 3000, .bytesOut = 500};
  TrafficPlan plan;
  EXPECT_EQ(CountedTraffic(month, plan), 3500);
  plan.count = TrafficCount::ReceivedOnly;
  EXPECT_EQ(CountedTraffic(month, plan), 3000);
  plan.adjustBytes = 1000;
  EXPECT_EQ(CountedTraffic(month, plan), 4000);
  plan.adjustBytes = -5000;  // a provider that counts less never makes it negative
  EXPECT_EQ(CountedTraffic(month, plan), 0);
}

TEST(TrafficUseTest, LabelsShowUsedAllowancePercentAndWhatIsLeft) {
  const std::int64_t limit = 2 * kMB;
  const std::int64_t used = limit - 97157;
  EXPECT_EQ(UsageLabel(used, limit), "本月流量：1.91MB / 2MB (95%)");
  EXPECT_EQ(RemainingLabel(used, limit), "剩余流量：94.88KB");
  // Just under the limit is not yet 100 %; over it, nothing is left.
  EXPECT_EQ(UsageLabel(limit - 1, limit), "本月流量：2MB / 2MB (99%)");
  EXPECT_EQ(UsageLabel(limit * 3 / 2, limit), "本月流量：3MB / 2MB (150%)");
  EXPECT_EQ(RemainingLabel(limit * 3 / 2, limit), "剩余流量：0byte");
}

TEST(TrafficUseTest, PercentStaysExactAtTheLargestAllowance) {
  const std::int64_t limit = (std::int64_t{1} << 30) * kMB;
  EXPECT_EQ(UsedPercent(limit - 1, limit), 99);
  EXPECT_EQ(UsedPercent(limit / 100 * 95, limit), 94);  // 94.99...: rounded down
  EXPECT_EQ(UsedPercent(limit, limit), 100);
}

TEST(TrafficUseTest, TheGaugeFollowsTheAllowanceNearerItsEnd) {
  // 25 of 50 hours is 50 %.
  EXPECT_EQ(NearerEnd(25 * 3600, 50 * 3600, 60 * kMB, 100 * kMB), Allowance::Traffic);
  EXPECT_EQ(NearerEnd(25 * 3600, 50 * 3600, 40 * kMB, 100 * kMB), Allowance::Hours);
  EXPECT_EQ(NearerEnd(25 * 3600, 50 * 3600, 50 * kMB, 100 * kMB), Allowance::Hours);
  EXPECT_EQ(NearerEnd(25 * 3600, 50 * 3600, 60 * kMB, 0), Allowance::Hours);  // no allowance
  EXPECT_EQ(NearerEnd(0, 0, 60 * kMB, 100 * kMB), Allowance::Hours);          // no hours: used up
}

TEST(TrafficUseTest, TheGaugeReadingFitsItsIntWhateverTheAllowance) {
  const auto reading = [](std::int32_t seconds, std::int64_t used, std::int64_t limit) {
    const GaugeReading gauge = GaugeFor(seconds, 50 * 3600, used, limit);
    return std::tuple(gauge.allowance, gauge.range, gauge.position);
  };
  EXPECT_EQ(reading(25 * 3600, 0, 0), std::tuple(Allowance::Hours, 50 * 3600, 25 * 3600));
  EXPECT_EQ(reading(25 * 3600, 3 * 1024 * kMB, 4 * 1024 * kMB),
            std::tuple(Allowance::Traffic, 10000, 7500));
  EXPECT_EQ(reading(25 * 3600, 9 * 1024 * kMB, 4 * 1024 * kMB),
            std::tuple(Allowance::Traffic, 10000, 10000));
}

}  // namespace
}  // namespace tallyra::allowance
