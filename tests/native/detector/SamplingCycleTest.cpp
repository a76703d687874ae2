// One sampling cycle at a time, on the test thread.
#include "tallyra/detector/SamplingCycle.h"

#include <gtest/gtest.h>

#include "tests/native/detector/DetectorFixtures.h"

namespace tallyra::detector {
namespace {

using test::Adapter;
using test::Counters;

class SamplingCycleTest : public ::testing::Test, protected test::DetectorHarness {
 protected:
  SamplingCycleTest() { state.SetMode(DetectionMode::Lan); }
  // Runs `cycles` cycles; the adapter reads they made.
  int AdapterReadsOver(int cycles) {
    const int before = ipHelper.adapterReads;
    for (int i = 0; i < cycles; ++i) EXPECT_TRUE(cycle.Run(stop.get_token()));
    return ipHelper.adapterReads - before;
  }

  SamplingCycle cycle{CyclePorts()};
  std::stop_source stop;
};

const AdapterInfo kLan = Adapter(7, "Intel Ethernet", "10.1.2.3", "10.1.2.1");

// The adapter list costs several times the interface table: the LAN rule
// reads it again when an interface comes, goes or changes state, after a
// failed read, and otherwise every fourth cycle while offline and every
// twentieth while online, for an address or gateway that changed on an
// interface that stayed as it was.
TEST_F(SamplingCycleTest, LanRuleReadsTheAdaptersOnInterfaceChangesAndNowAndThen) {
  ipHelper.SetAdapters({kLan});
  ipHelper.SetInterfaces({Counters(1, 0, 0), Counters(7, 0, 0)});
  EXPECT_EQ(AdapterReadsOver(1), 1);
  EXPECT_TRUE(state.Online());
  EXPECT_EQ(AdapterReadsOver(40), 2);

  ipHelper.SetAdapters({Adapter(7, "Intel Ethernet", "0.0.0.0", "")});
  EXPECT_EQ(AdapterReadsOver(19), 0);
  EXPECT_TRUE(state.Online());
  EXPECT_EQ(AdapterReadsOver(1), 1);
  EXPECT_FALSE(state.Online());
  EXPECT_EQ(AdapterReadsOver(8), 2);

  auto down = Counters(7, 0, 0);
  down.up = false;
  ipHelper.SetInterfaces({Counters(1, 0, 0), down});
  ipHelper.SetAdapters({kLan});
  EXPECT_EQ(AdapterReadsOver(1), 1);
  EXPECT_TRUE(state.Online());
  ipHelper.SetInterfaces({Counters(1, 0, 0)});
  EXPECT_EQ(AdapterReadsOver(1), 1);

  ipHelper.SetAdapters({kLan}, false);
  EXPECT_EQ(AdapterReadsOver(20), 1);
  EXPECT_FALSE(state.Online());  // unreadable: offline, and read every cycle after
  EXPECT_EQ(AdapterReadsOver(3), 3);
  ipHelper.SetInterfaces({}, false);
  ipHelper.SetAdapters({kLan});
  EXPECT_EQ(AdapterReadsOver(3), 3);  // nothing to compare with: every cycle
  EXPECT_TRUE(state.Online());
}

// Online, a cycle reads the followed interface alone while it stays up: the
// table comes with the adapter list, and at once when that interface fails.
TEST_F(SamplingCycleTest, OnlineACycleReadsTheFollowedInterfaceAlone) {
  state.SetTrafficSampling(true);
  ipHelper.SetAdapters({kLan});
  ipHelper.SetInterfaces({Counters(1, 0, 0), Counters(7, 1000, 10)});
  EXPECT_EQ(AdapterReadsOver(1), 1);
  ASSERT_TRUE(state.Online());
  const int tables = ipHelper.tableReads;
  const int singles = ipHelper.singleReads;
  ipHelper.SetInterfaces({Counters(1, 0, 0), Counters(7, 1500, 30)});
  EXPECT_EQ(AdapterReadsOver(20), 1);
  EXPECT_EQ(ipHelper.tableReads - tables, 1);
  EXPECT_EQ(ipHelper.singleReads - singles, 19);
  EXPECT_EQ(state.Traffic().bytesInTotal, 500u);
  EXPECT_EQ(state.Traffic().bytesOutTotal, 20u);

  auto down = Counters(7, 1500, 30);
  down.up = false;
  ipHelper.SetInterfaces({Counters(1, 0, 0), down});
  EXPECT_EQ(AdapterReadsOver(1), 1);
  EXPECT_EQ(ipHelper.tableReads - tables, 2);
}

}  // namespace
}  // namespace tallyra::detector
