/*
 * Checks that SpeedHistory turns successive byte totals into per-second rates and keeps a
 * 60-second window across a wrap of the 32-bit tick count. It also checks that ScaleFor picks a
 * chart ceiling in 1-2-5 steps at or above the peak.
 */
#include "tallyra/netviews/SpeedHistory.h"

#include <gtest/gtest.h>

namespace tallyra::netviews {
namespace {

// Builds detector totals with only the received and sent byte counts set.
detector::TrafficTotals Totals(std::uint64_t in, std::uint64_t out) {
  detector::TrafficTotals totals;
  totals.bytesInTotal = in;
  totals.bytesOutTotal = out;
  return totals;
}

TEST(SpeedHistory, RatesComeFromTheChangeOverTheTimeBetweenReadings) {
  SpeedHistory history;
  history.AddSample(1000, Totals(5000, 100));
  // A single reading has no earlier one to compare against, so it yields no rate point.
  EXPECT_TRUE(history.Points().empty());

  history.AddSample(2000, Totals(7048, 612));
  // Two seconds since the last tick: (11048 - 7048) / 2 s gives 2000 bytes per second in, and 0
  // out.
  history.AddSample(4000, Totals(11048, 612));  // a late tick: two seconds
  // The totals fall below the previous ones here; the test expects a rate of 0, not a huge
  // unsigned difference.
  history.AddSample(5000, Totals(10, 0));       // the detector started again
  auto points = history.Points();
  ASSERT_EQ(points.size(), 3u);
  // Ages count back from the newest sample: 5000 - 2000 = 3000 ms. The first rate is (7048 - 5000)
  // / 1 s = 2048 in and (612 - 100) / 1 s = 512 out.
  EXPECT_EQ(points[0].ageMs, 3000u);
  EXPECT_DOUBLE_EQ(points[0].inPerSecond, 2048);
  EXPECT_DOUBLE_EQ(points[0].outPerSecond, 512);
  EXPECT_DOUBLE_EQ(points[1].inPerSecond, 2000);
  EXPECT_DOUBLE_EQ(points[1].outPerSecond, 0);
  EXPECT_EQ(points[2].ageMs, 0u);
  EXPECT_DOUBLE_EQ(points[2].inPerSecond, 0);
  // The peak of 2048 bytes per second rounds up to the next step, 2 KB/s.
  EXPECT_EQ(history.Scale().text, "2 KB/s");
}

TEST(SpeedHistory, KeepsSixtySecondsAcrossTheTickCountsWrap) {
  SpeedHistory history;
  // The tick starts 10 seconds below the 32-bit maximum, so it wraps within the first dozen
  // samples.
  std::uint32_t tick = 0xFFFFFFFFu - 10000;
  std::uint64_t in = 0;
  history.AddSample(tick, Totals(in, 0));
  for (int second = 1; second <= 90; ++second) {
    tick += 1000;
    in += second == 5 ? 1 << 20 : 1000;
    history.AddSample(tick, Totals(in, 0));
  }
  auto points = history.Points();
  // 90 one-second rates are produced, but only those at most 60000 ms old are kept: 61 points,
  // ages 0 through 60000.
  ASSERT_EQ(points.size(), 61u);
  EXPECT_EQ(points.front().ageMs, 60000u);
  EXPECT_DOUBLE_EQ(points.back().inPerSecond, 1000);
  // The megabyte of second 5 has left the window, and with it the scale.
  EXPECT_EQ(history.Scale().text, "1 KB/s");
}

TEST(SpeedHistory, ScaleStepsOneTwoFive) {
  struct Case {
    double peak;
    const char* text;
  } cases[] = {
      {0, "1 KB/s"},     {1024, "1 KB/s"},     {1025, "2 KB/s"},   {3000, "5 KB/s"},
      {9000, "10 KB/s"}, {150000, "200 KB/s"}, {600000, "1 MB/s"}, {3e6, "5 MB/s"},
      {6e8, "1 GB/s"},   {6e11, "559 GB/s"},
  };
  // Each scale must be at least the peak it was chosen for, so the chart never clips.
  for (const Case& c : cases) {
    SpeedScale scale = ScaleFor(c.peak);
    EXPECT_EQ(scale.text, c.text) << c.peak;
    EXPECT_GE(scale.bytesPerSecond, c.peak);
  }
}

}  // namespace
}  // namespace tallyra::netviews
