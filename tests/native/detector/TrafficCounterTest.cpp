/*
 * Checks how TrafficCounter turns raw interface counter readings into running totals. Follow picks
 * an interface number, and each Sample looks for that interface in the list it is given. The first
 * reading becomes the baseline, and later differences are added to the totals. A 32-bit counter
 * that goes down is taken to have wrapped, while a 64-bit one is taken to have restarted from
 * zero. TrafficTotals holds the last in and out readings followed by the accumulated in and out
 * byte counts.
 */
#include "tallyra/detector/TrafficCounter.h"

#include <gtest/gtest.h>

#include "tests/native/detector/DetectorFixtures.h"

namespace tallyra::detector {
namespace {

using test::Counters;

constexpr std::uint64_t k4GiB = 1ull << 32;

TEST(TrafficCounter, FirstReadingOfAnInterfaceIsTheBaseline) {
  TrafficCounter counter;
  TrafficTotals totals;
  counter.Follow(5);
  counter.Sample({Counters(5, 1'000'000, 2'000)}, totals);
  EXPECT_EQ(totals, (TrafficTotals{1'000'000, 2'000, 0, 0}));
  counter.Sample({Counters(5, 1'000'300, 2'050)}, totals);
  EXPECT_EQ(totals, (TrafficTotals{1'000'300, 2'050, 300, 50}));
}

TEST(TrafficCounter, ThirtyTwoBitCounterWraps) {
  TrafficCounter counter;
  TrafficTotals totals;
  counter.Follow(5);
  // Worked wrap: from 2^32 − 296 up to the wrap is 296 bytes, and 200 more come after it, so the
  // total is 496.
  counter.Sample({Counters(5, k4GiB - 296, 7)}, totals);
  counter.Sample({Counters(5, 200, 7)}, totals);
  EXPECT_EQ(totals.bytesInTotal, 496u);
  EXPECT_EQ(totals.lastInCounter, 200u);
}

TEST(TrafficCounter, SixtyFourBitCounterCountsPastFourGiB) {
  TrafficCounter counter;
  TrafficTotals totals;
  counter.Follow(5);
  counter.Sample({Counters(5, 100, 0, true)}, totals);
  counter.Sample({Counters(5, 100 + 5 * k4GiB, 0, true)}, totals);
  EXPECT_EQ(totals.bytesInTotal, 5 * k4GiB);
  // A 64-bit counter that goes down was reset; it counts again from 0.
  counter.Sample({Counters(5, 40, 0, true)}, totals);
  EXPECT_EQ(totals.bytesInTotal, 5 * k4GiB + 40);
}

TEST(TrafficCounter, SwitchOfInterfaceStartsFromANewBaseline) {
  TrafficCounter counter;
  TrafficTotals totals;
  counter.Follow(5);
  counter.Sample({Counters(5, 0, 0), Counters(9, 7000, 7000)}, totals);
  counter.Sample({Counters(5, 1000, 100), Counters(9, 8000, 8000)}, totals);
  // After the switch to 9, the reading 9500/9100 is only a baseline, so the totals stay at
  // 1500/150. The next reading, 9600/9150, then adds 100 and 50.
  counter.Follow(5);  // same interface: no new baseline
  counter.Sample({Counters(5, 1500, 150), Counters(9, 9000, 9000)}, totals);
  counter.Follow(9);
  counter.Sample({Counters(5, 1600, 160), Counters(9, 9500, 9100)}, totals);
  EXPECT_EQ(totals, (TrafficTotals{9500, 9100, 1500, 150}));
  counter.Sample({Counters(9, 9600, 9150)}, totals);
  EXPECT_EQ(totals, (TrafficTotals{9600, 9150, 1600, 200}));
}

TEST(TrafficCounter, NothingCountsBeforeAnInterfaceIsFollowedOrWhenItIsMissing) {
  TrafficCounter counter;
  TrafficTotals totals;
  // No interface is counted before Follow, including one numbered 0.
  counter.Sample({Counters(0, 10, 10), Counters(5, 10, 10)}, totals);
  EXPECT_EQ(totals, TrafficTotals{});
  counter.Follow(5);
  counter.Sample({Counters(5, 10, 10)}, totals);
  // A sample that lacks the followed interface leaves every total as it was.
  counter.Sample({Counters(6, 99, 99)}, totals);
  EXPECT_EQ(totals, (TrafficTotals{10, 10, 0, 0}));
}

}  // namespace
}  // namespace tallyra::detector
