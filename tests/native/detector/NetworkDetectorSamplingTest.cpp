// The sampling thread: verdicts, events on the UI thread, traffic, the
// connection list, alarms, stopping.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "tallyra/detector/NetworkDetector.h"
#include "tests/native/detector/DetectorFixtures.h"

namespace tallyra::detector {
namespace {

using test::Adapter;
using test::Counters;
using ::testing::ElementsAre;

// Starts detectors on the shared fakes and logs their events as text, reading the address at the
// moment each event runs.
class NetworkDetectorSamplingTest : public ::testing::Test, protected test::DetectorHarness {
 protected:
  // A started detector that samples every 2 ms and logs its events.
  NetworkDetector& Start(DetectionMode mode, bool withOnlineChanged = false) {
    // The logging hooks are set before SetEnabled so no early event is missed.
    auto& d = Make(withOnlineChanged);
    d.SetMode(mode);
    d.SetSamplingPeriod(2);
    events.onlineChanged = [this](bool online) {
      log.push_back(std::string("changed ") + (online ? "online" : "offline"));
    };
    events.connected = [this](int index) {
      log.push_back("connect " + std::to_string(index) + " " + detector->IpAddress());
    };
    events.disconnected = [this](int index) {
      log.push_back("disconnect " + std::to_string(index) + " " + detector->IpAddress());
    };
    d.SetEnabled(true);
    return d;
  }
  bool PumpUntilLogHas(std::size_t lines) {
    return ui.PumpUntil([&] { return log.size() >= lines; });
  }
  // Lets the sampling thread run a few more cycles.
  void PumpCycles(int cycles = 5) {
    int target = ipHelper.reads + cycles;
    ASSERT_TRUE(ui.PumpUntil([&] { return ipHelper.reads >= target; }));
  }

  std::vector<std::string> log;
};

// A qualifying LAN adapter whose description has spaces to trim and whose three-byte physical
// address prints as 00-1A-FF.
const AdapterInfo kLan = Adapter(7, " Intel Ethernet ", "10.1.2.3", "10.1.2.1", {0, 0x1a, 0xff});

TEST_F(NetworkDetectorSamplingTest, LanConnectAndDisconnectInCycleOrder) {
  ipHelper.SetAdapters({kLan});
  auto& d = Start(DetectionMode::Lan, true);
  // Two lines: the Online change and the connect.
  ASSERT_TRUE(PumpUntilLogHas(2));
  EXPECT_TRUE(d.Online());
  EXPECT_EQ(d.AdapterDescription(), "Intel Ethernet");
  EXPECT_EQ(d.AdapterPhysicalAddress(), "00-1A-FF");

  ipHelper.SetAdapters({Adapter(7, "Intel Ethernet", "0.0.0.0", "0.0.0.0")});
  ASSERT_TRUE(PumpUntilLogHas(4));
  EXPECT_FALSE(d.Online());
  // An online observer has the address refreshed from the host lookup first.
  EXPECT_THAT(log, ElementsAre("changed online", "connect -1 192.168.1.5", "changed offline",
                               "disconnect -1 0.0.0.0"));
}

// The connect handler sleeps 30 ms; no read in that time shows the sampling thread blocks until
// the hand-off returns.
TEST_F(NetworkDetectorSamplingTest, SamplingThreadWaitsWhileAnEventRuns) {
  ipHelper.SetAdapters({kLan});
  auto& d = Make();
  d.SetSamplingPeriod(1);
  int readsDuringEvent = -1;
  events.connected = [&](int) {
    int before = ipHelper.reads;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    readsDuringEvent = ipHelper.reads - before;
  };
  d.SetEnabled(true);
  ASSERT_TRUE(ui.PumpUntil([&] { return readsDuringEvent >= 0; }));
  EXPECT_EQ(readsDuringEvent, 0);
}

TEST_F(NetworkDetectorSamplingTest, NameLookupWithoutHandlerKeepsTheStartAddressUntilDisconnect) {
  // No adapters are listed; the name lookup alone makes the machine online at the host's address.
  auto& d = Start(DetectionMode::NameLookup);
  ASSERT_TRUE(PumpUntilLogHas(1));
  EXPECT_EQ(d.IpAddress(), "192.168.1.5");
  resolver.Forget(kProbeHost);
  ASSERT_TRUE(PumpUntilLogHas(2));
  EXPECT_THAT(log, ElementsAre("connect -1 192.168.1.5", "disconnect -1 0.0.0.0"));
  EXPECT_EQ(d.IpAddress(), "0.0.0.0");
}

TEST_F(NetworkDetectorSamplingTest, NameLookupRuleConnectMatchesTheAdapterOfTheHostAddress) {
  ipHelper.SetAdapters({Adapter(3, "Loopback", "127.0.0.1", ""),
                        Adapter(11, " Realtek PCIe ", "192.168.1.5", "", {1, 2, 3, 4, 5, 6})});
  ipHelper.SetInterfaces({Counters(11, 5000, 600)});
  auto& d = Start(DetectionMode::Proxy);
  d.SetTrafficSampling(true);
  ASSERT_TRUE(PumpUntilLogHas(1));
  EXPECT_EQ(d.AdapterDescription(), "Realtek PCIe");
  EXPECT_EQ(d.AdapterPhysicalAddress(), "01-02-03-04-05-06");
  // Lets the baseline be taken before the counters move.
  PumpCycles();
  ipHelper.SetInterfaces({Counters(11, 5400, 650)});
  ASSERT_TRUE(ui.PumpUntil([&] { return d.Traffic().bytesInTotal == 400; }));
  // From 5000 and 600 to 5400 and 650, the totals gain 400 in and 50 out, listed after the last
  // counters.
  EXPECT_EQ(d.Traffic(), (TrafficTotals{5400, 650, 400, 50}));
}

TEST_F(NetworkDetectorSamplingTest, NameLookupRuleReconnectFollowsTheAdapterOfTheHostsNewAddress) {
  ipHelper.SetAdapters({Adapter(11, "Realtek PCIe", "192.168.1.5", "")});
  ipHelper.SetInterfaces({Counters(11, 1000, 100)});
  auto& d = Start(DetectionMode::NameLookup);
  d.SetTrafficSampling(true);
  ASSERT_TRUE(PumpUntilLogHas(1));
  resolver.Forget(kProbeHost);
  ASSERT_TRUE(PumpUntilLogHas(2));

  // While offline the host got a new address on another adapter, listed
  // after one that has no address at all.
  ipHelper.SetAdapters({Adapter(5, "Dead NIC", "0.0.0.0", ""),
                        Adapter(12, " WAN Miniport ", "10.0.0.8", "", {0xaa, 0xbb})});
  // Interface 5 moves by 900 later but is not the matched adapter, so it is never counted.
  ipHelper.SetInterfaces({Counters(5, 9000, 9000), Counters(11, 1000, 100), Counters(12, 40, 4)});
  resolver.SetAddresses("testhost", {"10.0.0.8"});
  // The probe host resolves again, which brings the verdict back online.
  resolver.SetAddresses(kProbeHost, {"202.108.22.5"});
  ASSERT_TRUE(PumpUntilLogHas(3));
  EXPECT_THAT(
      log, ElementsAre("connect -1 192.168.1.5", "disconnect -1 0.0.0.0", "connect -1 10.0.0.8"));
  EXPECT_EQ(d.IpAddress(), "10.0.0.8");
  EXPECT_EQ(d.AdapterDescription(), "WAN Miniport");
  EXPECT_EQ(d.AdapterPhysicalAddress(), "AA-BB");

  PumpCycles();
  const TrafficTotals atConnect = d.Traffic();
  EXPECT_EQ(atConnect.lastInCounter, 40u);
  ipHelper.SetInterfaces({Counters(5, 9900, 9900), Counters(11, 1000, 100), Counters(12, 340, 24)});
  ASSERT_TRUE(ui.PumpUntil([&] { return d.Traffic().lastInCounter == 340; }));
  // Only interface 12 counts: 40 to 340 in and 4 to 24 out.
  EXPECT_EQ(d.Traffic().bytesInTotal - atConnect.bytesInTotal, 300u);
  EXPECT_EQ(d.Traffic().bytesOutTotal - atConnect.bytesOutTotal, 20u);
}

TEST_F(NetworkDetectorSamplingTest, DialupRuleTakesTheConnectedEntry) {
  prepareEntries = [](fakes::FakeDialupEntryList& entries) {
    entries.SetEntries({{"Office", "Modem A", false}, {"ADSL", "WAN Miniport (PPPOE)", true}});
    entries.SetProjection("ADSL", "58.40.1.2");
    entries.connectedEntryIndex = 1;
  };
  ipHelper.SetAdapters({Adapter(23, "PPP adapter", "58.40.1.2", "58.40.1.2", {0x20, 0x41})});
  auto& d = Start(DetectionMode::Dialup);
  ASSERT_TRUE(PumpUntilLogHas(1));
  EXPECT_EQ(log[0], "connect 1 58.40.1.2");
  EXPECT_EQ(d.ConnectedEntryName(), "ADSL");
  EXPECT_EQ(d.AdapterDescription(), "WAN Miniport (PPPOE)");
  EXPECT_EQ(d.AdapterPhysicalAddress(), "20-41");

  // With no entry connected the disconnect reports -1, and the address is already 0.0.0.0.
  entries->SetEntries({{"Office", "Modem A", false}, {"ADSL", "WAN Miniport (PPPOE)", false}});
  entries->connectedEntryIndex = -1;
  ASSERT_TRUE(PumpUntilLogHas(2));
  EXPECT_EQ(log[1], "disconnect -1 0.0.0.0");
  EXPECT_EQ(d.ConnectedEntryName(), "");
}

TEST_F(NetworkDetectorSamplingTest, TrafficStartsFromABaselineWhenTheLanInterfaceChanges) {
  ipHelper.SetAdapters({kLan});
  ipHelper.SetInterfaces({Counters(7, 4'000'000, 10), Counters(9, 50, 50)});
  auto& d = Start(DetectionMode::Lan);
  d.SetTrafficSampling(true);
  ASSERT_TRUE(PumpUntilLogHas(1));
  PumpCycles();
  // The first read only sets the baseline at 4000000 and 10.
  EXPECT_EQ(d.Traffic().bytesInTotal, 0u);
  ipHelper.SetInterfaces({Counters(7, 4'000'100, 20), Counters(9, 50, 50)});
  ASSERT_TRUE(ui.PumpUntil([&] { return d.Traffic().bytesInTotal == 100; }));

  // The LAN rule now picks interface 9, whose 50 and 50 become the new baseline. Interface 7 is
  // down, and its jump to 9999999 has no effect.
  ipHelper.SetAdapters({Adapter(9, "Wi-Fi", "192.168.1.5", "192.168.1.1")});
  auto cableOut = Counters(7, 4'000'100, 20);
  cableOut.up = false;
  ipHelper.SetInterfaces({cableOut, Counters(9, 50, 50)});
  PumpCycles();
  cableOut.inOctets = 9'999'999;
  ipHelper.SetInterfaces({cableOut, Counters(9, 80, 55)});
  ASSERT_TRUE(ui.PumpUntil([&] { return d.Traffic().lastInCounter == 80; }));
  // 100 + 30 in and 10 + 5 out give 130 and 15.
  EXPECT_EQ(d.Traffic(), (TrafficTotals{80, 55, 130, 15}));
}

TEST_F(NetworkDetectorSamplingTest, ConnectionListFollowsTheTcpTable) {
  ipHelper.SetTcpTable(
      {TcpRow{2, {0, 0, 0, 0}, 135, {}, 0}, TcpRow{5, {10, 1, 2, 3}, 49200, {1, 2, 3, 4}, 80}});
  auto& d = Start(DetectionMode::Lan);
  d.SetConnectionListing(true);
  ASSERT_TRUE(ui.PumpUntil([&] { return d.OpenConnections().size() == 2; }));
  // Each octet is padded to three characters, remote port 80 shows as HTTP, and the last column is
  // the state text.
  EXPECT_EQ(d.OpenConnections()[1],
            (TcpConnectionRow{" 10.  1.  2.  3", "49200", "  1.  2.  3.  4", "HTTP", "连接"}));
  ipHelper.SetTcpTable({TcpRow{2, {0, 0, 0, 0}, 135, {}, 0}}, false);
  ASSERT_TRUE(ui.PumpUntil([&] { return d.OpenConnections().empty(); }));
}

TEST_F(NetworkDetectorSamplingTest, MetAlarmRaisesOnAlarm) {
  auto& d = Make();
  d.SetSamplingPeriod(2);
  std::vector<AlarmKind> checked;
  int hints = 0;
  // Fires on the third call; the hook then disarms, so exactly three checks run, each seeing a
  // traffic alarm.
  d.SetAlarmCheck([&](DetectorState&, const ArmedAlarm& alarm, AlarmProgress& progress) {
    checked.push_back(alarm.kind);  // the UI thread waits for the hint, so no race on `checked`
    return ++progress.metCycles == 3;
  });
  events.alarmMet = [&] {
    ++hints;
    d.DisarmAlarm();
  };
  // This check ignores the condition, so a default one serves.
  d.ArmTrafficAlarm({});
  d.SetEnabled(true);
  ASSERT_TRUE(ui.PumpUntil([&] { return hints == 1; }));
  PumpCycles();
  d.SetEnabled(false);
  EXPECT_EQ(hints, 1);
  EXPECT_THAT(checked, ElementsAre(AlarmKind::Traffic, AlarmKind::Traffic, AlarmKind::Traffic));
}

TEST_F(NetworkDetectorSamplingTest, FailingHandlerDoesNotEndSampling) {
  ipHelper.SetAdapters({kLan});
  auto& d = Start(DetectionMode::Lan);
  // The connect now throws on the UI thread. Sampling still goes on and reports the later
  // disconnect through the logging hook.
  events.connected = [](int) { throw std::runtime_error("handler"); };
  ASSERT_TRUE(ui.PumpUntil([&] { return d.Online(); }));
  ipHelper.SetAdapters({});
  ASSERT_TRUE(PumpUntilLogHas(1));
  EXPECT_EQ(log[0], "disconnect -1 0.0.0.0");
}

TEST_F(NetworkDetectorSamplingTest, DestroyingWhileAHandOffIsPendingNeitherWaitsNorRunsIt) {
  ipHelper.SetAdapters({kLan});
  Start(DetectionMode::Lan);
  while (ui.handOffs == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // Destroying the detector neither waits for the pending hand-off nor lets the later pump run it.
  detector.reset();
  ui.Pump();
  EXPECT_TRUE(log.empty());
}

TEST_F(NetworkDetectorSamplingTest, DisablingWithAPendingConnectReportsItAfterReEnabling) {
  ipHelper.SetAdapters({kLan});
  auto& d = Start(DetectionMode::Lan);
  while (ui.handOffs == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // Disabling drops the pending connect and leaves Online false; re-enabling finds the adapter
  // again and reports the connect anew.
  d.SetEnabled(false);
  ui.Pump();
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(d.Online());
  d.SetEnabled(true);
  ASSERT_TRUE(PumpUntilLogHas(1));
  EXPECT_THAT(log, ElementsAre("connect -1 10.1.2.3"));
}

TEST_F(NetworkDetectorSamplingTest, DisablingFromInsideItsOwnEvent) {
  ipHelper.SetAdapters({kLan});
  auto& d = Start(DetectionMode::Lan);
  events.connected = [&](int) {
    log.push_back("connect");
    // Disabling from inside the event stops sampling. The 20 ms pause gives any further cycle time
    // to run, yet no disconnect is logged.
    d.SetEnabled(false);
  };
  ASSERT_TRUE(PumpUntilLogHas(1));
  EXPECT_FALSE(d.Enabled());
  ipHelper.SetAdapters({});
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ui.Pump();
  EXPECT_THAT(log, ElementsAre("connect"));
}

TEST_F(NetworkDetectorSamplingTest, ReEnablingFromInsideItsOwnEventHandsOverToAFreshThread) {
  ipHelper.SetAdapters({kLan});
  auto& d = Start(DetectionMode::Lan);
  std::vector<std::string> seen;
  events.connected = [&](int) {
    seen.push_back("connect");
    // Off and on inside the handler start a new thread that keeps the current verdict, so it
    // reports the later disconnect once and no second connect.
    d.SetEnabled(false);
    d.SetEnabled(true);
  };
  events.disconnected = [&](int) { seen.push_back("disconnect"); };
  ASSERT_TRUE(ui.PumpUntil([&] { return seen.size() == 1; }));
  ipHelper.SetAdapters({});
  // The fresh thread took over the verdict: it reports the disconnect once.
  ASSERT_TRUE(ui.PumpUntil([&] { return seen.size() == 2; }));
  EXPECT_THAT(seen, ElementsAre("connect", "disconnect"));
  EXPECT_TRUE(d.Enabled());
}

TEST_F(NetworkDetectorSamplingTest, AForgottenVerdictReportsAConnectionStillThereAsANewConnect) {
  ipHelper.SetAdapters({kLan});
  ipHelper.SetInterfaces({Counters(7, 1000, 100)});
  auto& d = Start(DetectionMode::Lan);
  d.SetTrafficSampling(true);
  ASSERT_TRUE(PumpUntilLogHas(1));
  d.ForgetVerdict();  // enabled: no effect
  EXPECT_TRUE(d.Online());
  PumpCycles();

  d.SetEnabled(false);
  // Forgetting while disabled clears Online, so the next enabled cycle reports the still-present
  // connection as a new connect.
  d.ForgetVerdict();
  EXPECT_FALSE(d.Online());
  ipHelper.SetInterfaces({Counters(7, 9000, 900)});  // moved while paused: not counted
  d.SetEnabled(true);
  ASSERT_TRUE(PumpUntilLogHas(2));
  PumpCycles();
  ipHelper.SetInterfaces({Counters(7, 9500, 950)});
  // The 8000 the counter moved while paused is not added; only 9000 to 9500 counts, 500 in and 50
  // out.
  ASSERT_TRUE(ui.PumpUntil([&] { return d.Traffic().bytesInTotal == 500; }));
  EXPECT_EQ(d.Traffic().bytesOutTotal, 50u);
  EXPECT_THAT(log, ElementsAre("connect -1 10.1.2.3", "connect -1 10.1.2.3"));
}

}  // namespace
}  // namespace tallyra::detector
