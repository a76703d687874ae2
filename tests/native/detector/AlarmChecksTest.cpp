// The task plan's alarms: the traffic table, the time rule with clock jumps,
// and the checks running on the sampling thread.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <mutex>

#include "common/fakes/FakeClock.h"
#include "tallyra/detector/AlarmChecks.h"
#include "tallyra/detector/DetectorState.h"
#include "tallyra/detector/NetworkDetector.h"
#include "tests/native/detector/DetectorFixtures.h"

namespace tallyra::detector {
namespace {

using test::Counters;
using ::testing::ElementsAreArray;

// One row of the traffic table; each entry of trafficPerCycle is added to a running counter before
// one check.
struct TrafficCase {
  const char* name;
  TrafficCondition condition;
  std::vector<std::uint64_t> trafficPerCycle;  // after the baseline check
  std::vector<int> firedAt;                    // cycles (from 0) that answer true
};

class TrafficAlarmTable : public ::testing::TestWithParam<TrafficCase> {};

// The first check only sets the baseline; each later check sees the counter grown by one cycle's
// traffic. In the first row (below 1024 for three cycles), cycles 0 to 2 are met and fire at 2.
// The count then restarts, 3 to 5 fire at 5, and 6 starts a new run.
TEST_P(TrafficAlarmTable, FiresAfterItsCyclesOfMetTraffic) {
  const TrafficCase& c = GetParam();
  AlarmProgress progress;
  // Starts beyond 32 bits so the deltas must be taken on the full 64-bit counter.
  std::uint64_t counter = 7'000'000'000;  // beyond 32 bits
  EXPECT_FALSE(CheckTrafficAlarm(c.condition, counter, progress)) << "the baseline";
  std::vector<int> fired;
  for (std::size_t i = 0; i < c.trafficPerCycle.size(); ++i) {
    counter += c.trafficPerCycle[i];
    if (CheckTrafficAlarm(c.condition, counter, progress)) fired.push_back(static_cast<int>(i));
  }
  EXPECT_THAT(fired, ElementsAreArray(c.firedAt));
}

// In the second row, 1024 is not below 1024, so it and 5000 restart the count, and three zero
// cycles then fire at 8. The 4 GiB row would fire if the delta were cut to its low 32 bits, which
// are 10. A cycle count of zero never fires.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrafficAlarmTable,
    ::testing::Values(
        TrafficCase{"BelowFiresAtItsCycleCountAndAgainAfterAsMany",
                    {true, 3, true, 1024},
                    {0, 1023, 500, 0, 0, 0, 9},
                    {2, 5}},
        TrafficCase{"BelowThresholdItselfIsNotMetAndStartsTheCountAgain",
                    {false, 3, true, 1024},
                    {0, 0, 1024, 0, 0, 5000, 0, 0, 0},
                    {8}},
        TrafficCase{"AboveIsStrict", {true, 2, false, 1024}, {1025, 1024, 1025, 4096}, {3}},
        TrafficCase{"BelowZeroNeverHolds", {true, 1, true, 0}, {0, 0, 0}, {}},
        TrafficCase{"AboveZeroHoldsForAnyTraffic", {true, 1, false, 0}, {1, 0, 1}, {0, 2}},
        TrafficCase{"ACycleAbove4GiBCountsInFull",
                    {true, 1, true, 1024},
                    {(std::uint64_t{1} << 32) + 10},
                    {}},
        TrafficCase{"NoCyclesNeverFires", {true, 0, true, 1024}, {0, 0}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TrafficAlarm, FirstCheckOnlyTakesTheBaseline) {
  AlarmProgress progress;
  // A large counter at the first check is not one cycle's traffic.
  EXPECT_FALSE(CheckTrafficAlarm({true, 1, false, 1024}, 1 << 30, progress));
  // The counter is kept as the baseline and no cycle is counted.
  EXPECT_EQ(progress.metCycles, 0u);
  EXPECT_EQ(progress.lastCounter, 1u << 30);
}

// Builds a moment on day 12 of a fixed month unless another day is given; the optional is
// dereferenced without a check.
LocalDateTime At(int hour, int minute, int second, int ms = 0, int day = 12) {
  return *LocalDateTime::FromFields({2026, 12, day, hour, minute, second, ms});
}

// The time rule on the detector's state alone.
using TimeAlarmTest = ::testing::Test;

// Armed for 18:30:00, the alarm fires at the first check at or past that moment, however far past.
// It waits again if the clock goes back before firing, and stays quiet once fired because firing
// disarms it. The same time a day earlier is not due.
TEST_F(TimeAlarmTest, FiresAtTheFirstCheckAtOrPastItsMomentThenDisarms) {
  struct Step {
    LocalDateTime now;
    bool fires;
  };
  struct Case {
    const char* name;
    std::vector<Step> checks;
  } cases[] = {
      {"OnTheSecond", {{At(18, 29, 59, 999), false}, {At(18, 30, 0, 0), true}}},
      {"ASlowCycleStepsOverTheSecond", {{At(18, 29, 59, 600), false}, {At(18, 30, 1, 300), true}}},
      {"ClockSetForwardPastTheMoment", {{At(18, 0, 0), false}, {At(20, 0, 0), true}}},
      {"ClockSetBackWaitsForTheMomentAgain",
       {{At(18, 29, 59), false},
        {At(17, 30, 0), false},
        {At(18, 29, 59), false},
        {At(18, 30, 0), true}}},
      {"ClockSetBackAfterFiringDoesNotFireTwice",
       {{At(18, 30, 0), true}, {At(17, 30, 0), false}, {At(18, 30, 0), false}}},
      {"ADayEarlierIsNotDue", {{At(18, 30, 0, 0, 11), false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh state per case, so a firing in one case cannot disarm the next.
    DetectorState d;
    d.ArmTimeAlarm(At(18, 30, 0));
    for (const Step& step : c.checks) {
      const ArmedAlarm alarm = d.Alarm();
      // The sampling thread runs the time check only while a time alarm is armed.
      EXPECT_EQ(alarm.kind == AlarmKind::Time && CheckTimeAlarm(d, alarm, step.now), step.fires);
    }
  }
}

TEST_F(TimeAlarmTest, FiredAlarmIsDisarmedAndEmptyOneNeverFires) {
  DetectorState d;
  d.ArmTimeAlarm(At(18, 30, 0));
  ASSERT_TRUE(CheckTimeAlarm(d, d.Alarm(), At(18, 30, 0)));
  // Firing clears both the kind and the moment.
  EXPECT_EQ(d.Alarm().kind, AlarmKind::None);
  EXPECT_EQ(d.Alarm().moment, std::nullopt);
  // Arming with no moment never fires, whatever the time.
  d.ArmTimeAlarm(std::nullopt);
  EXPECT_FALSE(CheckTimeAlarm(d, d.Alarm(), At(23, 0, 0)));
}

TEST_F(TimeAlarmTest, AlarmMetWhileTheUserArmsAnotherLeavesTheNewOneArmed) {
  DetectorState d;
  d.ArmTimeAlarm(At(18, 30, 0));
  const ArmedAlarm checked = d.Alarm();  // taken by the sampling thread
  d.ArmTimeAlarm(At(19, 0, 0));          // meanwhile on the UI thread
  // The check fired on the copy it took, but it leaves alone the alarm armed since, which still
  // holds 19:00.
  ASSERT_TRUE(CheckTimeAlarm(d, checked, At(18, 30, 0)));
  EXPECT_EQ(d.Alarm().kind, AlarmKind::Time);
  EXPECT_EQ(d.Alarm().moment, At(19, 0, 0));
}

// The checks on a running sampling thread, reading the fakes' counters.
class SampledAlarmTest : public ::testing::Test, protected test::DetectorHarness {
 protected:
  // Lists one adapter, index 7, with counters at 5000 in and 600 out. It wires the real alarm rule
  // to the fake clock and counts AlarmMet, then returns the detector not yet enabled so each test
  // arms first.
  NetworkDetector& Start() {
    ipHelper.SetAdapters({test::Adapter(7, "Ethernet", "10.1.2.3", "10.1.2.1")});
    ipHelper.SetInterfaces({Counters(7, 5000, 600, true)});
    auto& d = Make();
    d.SetSamplingPeriod(1);
    d.SetTrafficSampling(true);
    d.SetAlarmCheck(MakeAlarmCheck(clock));
    events.alarmMet = [this] { ++alarms; };
    return d;
  }
  void PumpCycles(int cycles) {
    // Waits until the fake has been read at least `cycles` more times, pumping hand-offs on the
    // test thread meanwhile.
    int target = ipHelper.reads + cycles;
    ASSERT_TRUE(ui.PumpUntil([&] { return ipHelper.reads >= target; }));
  }
  // Starts at 18:00:00; time moves only when a test sets it.
  tallyra::fakes::FakeClock clock{At(18, 0, 0)};
  int alarms = 0;
};

TEST_F(SampledAlarmTest, TrafficAlarmWatchesTheChosenDirection) {
  auto& d = Start();
  d.ArmTrafficAlarm({false, 3, false, 100});  // sent traffic above 100 bytes
  d.SetEnabled(true);
  PumpCycles(10);
  EXPECT_EQ(alarms, 0) << "counters standing still";
  // Received traffic moves a lot, sent traffic not: still nothing.
  for (std::uint64_t in = 6000; in < 20000; in += 1000) {
    ipHelper.SetInterfaces({Counters(7, in, 600, true)});
    PumpCycles(2);
  }
  EXPECT_EQ(alarms, 0);
  std::uint64_t out = 600;
  // Each pump round raises the sent counter by 1000, so three met cycles soon follow and the
  // single alarm arrives.
  ASSERT_TRUE(ui.PumpUntil([&] {
    ipHelper.SetInterfaces({Counters(7, 20000, out += 1000, true)});
    return alarms == 1;
  }));
  d.SetEnabled(false);
}

TEST_F(SampledAlarmTest, ArmingAgainStartsTheCountAfresh) {
  auto& d = Start();
  // The real rule, with each check's condition and outcome written down.
  struct Check {
    std::uint32_t cycles;
    std::uint32_t metCycles;
    bool fired;
  };
  std::mutex mutex;
  std::vector<Check> checks;
  d.SetAlarmCheck([&, rule = MakeAlarmCheck(clock)](DetectorState& state, const ArmedAlarm& alarm,
                                                    AlarmProgress& progress) {
    const bool fired = rule(state, alarm, progress);
    std::lock_guard lock(mutex);
    checks.push_back({alarm.traffic.cycles, progress.metCycles, fired});
    return fired;
  });
  auto lastChecked = [&] {
    std::lock_guard lock(mutex);
    return checks.empty() ? Check{} : checks.back();
  };
  // Counters standing still meet "below 1 KB" at every cycle; a long run of
  // them is what a leak of this arming's progress would carry over.
  d.ArmTrafficAlarm({true, 1'000'000, true, 1024});
  d.SetEnabled(true);
  // Waits until the first arming has counted twenty met cycles, a run that would fire the next
  // arming at once if it carried over.
  ASSERT_TRUE(ui.PumpUntil([&] { return lastChecked().metCycles >= 20; }));
  const int handedOff = ui.handOffs;
  // From here the hook disarms at the first alarm, so the new arming fires only once.
  events.alarmMet = [&] {
    ++alarms;
    d.DisarmAlarm();
  };
  d.ArmTrafficAlarm({true, 5, true, 1024});
  ASSERT_TRUE(ui.PumpUntil([&] { return alarms == 1; }));
  d.SetEnabled(false);

  // The new arming's checks: the baseline, then five met cycles, the last firing.
  std::vector<Check> rearmed;
  // The cycle count tells the second arming's checks apart from the first one's.
  std::copy_if(checks.begin(), checks.end(), std::back_inserter(rearmed),
               [](const Check& c) { return c.cycles == 5; });
  // Six checks: the baseline leaves metCycles at 0, the next four raise it to 4, and the sixth
  // fires; disarming stops any further check.
  ASSERT_EQ(rearmed.size(), 6u);
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(rearmed[i].metCycles, i) << i;
    EXPECT_FALSE(rearmed[i].fired) << i;
  }
  EXPECT_TRUE(rearmed[5].fired);
  // No check under the first arming ever fired.
  EXPECT_TRUE(std::none_of(checks.begin(), checks.end(),
                           [](const Check& c) { return c.cycles != 5 && c.fired; }));
  // The alarm reached the test thread through at least one more hand-off.
  EXPECT_GT(ui.handOffs, handedOff);
}

TEST_F(SampledAlarmTest, TimeAlarmFiresOnceAtItsMoment) {
  auto& d = Start();
  // The moment lies two seconds ahead of the frozen clock, so no cycle fires until the clock is
  // set to it.
  d.ArmTimeAlarm(At(18, 0, 2));
  d.SetEnabled(true);
  PumpCycles(5);
  EXPECT_EQ(alarms, 0);
  clock.Set(At(18, 0, 2));
  ASSERT_TRUE(ui.PumpUntil([&] { return alarms == 1; }));
  // More cycles at the same moment do not fire again, since firing disarmed the alarm.
  PumpCycles(5);
  d.SetEnabled(false);
  EXPECT_EQ(alarms, 1);
  EXPECT_EQ(d.Alarm().kind, AlarmKind::None);
}

}  // namespace
}  // namespace tallyra::detector
