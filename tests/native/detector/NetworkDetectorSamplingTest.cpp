// The sampling thread: verdicts, events on the UI thread, traffic, the
// connection list, alarms, stopping.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "tallyra/detector/SamplingThread.h"
#include "tallyra/detector/NetworkDetector.h"
#include "tests/native/detector/DetectorFixtures.h"

namespace tallyra {
namespace {

using test::Adapter;
using test::Counters;
using ::testing::ElementsAre;

class NetDetectorThreadTest : public ::testing::Test, protected test::DetectorHarness {
 protected:
  // A started detector that samples every 2 ms and logs its events.
  TINetDetector& Start(TConnectType mode, bool withOnChanged = false) {
    auto& d = Make();
    d.SetDetectMode(mode);
    d.SetRefreshRate(2);
    if (withOnChanged) {
      d.OnChanged = [this](TINetDetector& sender) {
        log.push_back(std::string("changed ") + (sender.Online() ? "online" : "offline"));
      };
    }
    d.OnConnect = [this](TConnectionMonitorThread* sender, int index) {
      EXPECT_NE(sender, nullptr);
      log.push_back("connect " + std::to_string(index) + " " + detector->IPAddress());
    };
    d.OnDisconnect = [this](TConnectionMonitorThread*, int index) {
      log.push_back("disconnect " + std::to_string(index) + " " + detector->IPAddress());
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

const AdapterInfo kLan = Adapter(7, " Intel Ethernet ", "10.1.2.3", "10.1.2.1", {0, 0x1a, 0xff});

TEST_F(NetDetectorThreadTest, LanConnectAndDisconnectInCycleOrder) {
  ipHelper.SetAdapters({kLan});
  auto& d = Start(TConnectType::ctLan, true);
  ASSERT_TRUE(PumpUntilLogHas(2));
  EXPECT_TRUE(d.Online());
  EXPECT_EQ(d.AdapterDescription(), "Intel Ethernet");
  EXPECT_EQ(d.AdapterAddress(), "00-1A-FF");

  ipHelper.SetAdapters({Adapter(7, "Intel Ethernet", "0.0.0.0", "0.0.0.0")});
  ASSERT_TRUE(PumpUntilLogHas(4));
  EXPECT_FALSE(d.Online());
  // OnChanged refreshes the address from the host lookup first.
  EXPECT_THAT(log, ElementsAre("changed online", "connect -1 192.168.1.5", "changed offline",
                               "disconnect -1 0.0.0.0"));
}

TEST_F(NetDetectorThreadTest, SamplingThreadWaitsWhileAnEventRuns) {
  ipHelper.SetAdapters({kLan});
  auto& d = Make();
  d.SetRefreshRate(1);
  int readsDuringEvent = -1;
  d.OnConnect = [&](TConnectionMonitorThread*, int) {
    int before = ipHelper.reads;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    readsDuringEvent = ipHelper.reads - before;
  };
  d.SetEnabled(true);
  ASSERT_TRUE(ui.PumpUntil([&] { return readsDuringEvent >= 0; }));
  EXPECT_EQ(readsDuringEvent, 0);
}

TEST_F(NetDetectorThreadTest, NameRuleWithoutOnChangedKeepsTheStartAddressUntilDisconnect) {
  auto& d = Start(TConnectType::ctNone);
  ASSERT_TRUE(PumpUntilLogHas(1));
  EXPECT_EQ(d.IPAddress(), "192.168.1.5");
  resolver.Forget(kProbeHost);
  ASSERT_TRUE(PumpUntilLogHas(2));
  EXPECT_THAT(log, ElementsAre("connect -1 192.168.1.5", "disconnect -1 0.0.0.0"));
  EXPECT_EQ(d.IPAddress(), "0.0.0.0");
}

TEST_F(NetDetectorThreadTest, NameRuleConnectMatchesTheAdapterOfTheHostAddress) {
  ipHelper.SetAdapters({Adapter(3, "Loopback", "127.0.0.1", ""),
                        Adapter(11, " Realtek PCIe ", "192.168.1.5", "", {1, 2, 3, 4, 5, 6})});
  ipHelper.SetInterfaces({Counters(11, 5000, 600)});
  auto& d = Start(TConnectType::ctProxy);
  d.SetNetMonitor(true);
  ASSERT_TRUE(PumpUntilLogHas(1));
  EXPECT_EQ(d.AdapterDescription(), "Realtek PCIe");
  EXPECT_EQ(d.AdapterAddress(), "01-02-03-04-05-06");
  PumpCycles();
  ipHelper.SetInterfaces({Counters(11, 5400, 650)});
  ASSERT_TRUE(ui.PumpUntil([&] { return d.Statistics().InOctetsTotal == 400; }));
  EXPECT_EQ(d.Statistics(), (TStatistics{5400, 650, 400, 50}));
}

TEST_F(NetDetectorThreadTest, NameRuleReconnectFollowsTheAdapterOfTheHostsNewAddress) {
  ipHelper.SetAdapters({Adapter(11, "Realtek PCIe", "192.168.1.5", "")});
  ipHelper.SetInterfaces({Counters(11, 1000, 100)});
  auto& d = Start(TConnectType::ctNone);
  d.SetNetMonitor(true);
  ASSERT_TRUE(PumpUntilLogHas(1));
  resolver.Forget(kProbeHost);
  ASSERT_TRUE(PumpUntilLogHas(2));

  // While offline the host got a new address on another adapter, listed
  // after one that has no address at all.
  ipHelper.SetAdapters({Adapter(5, "Dead NIC", "0.0.0.0", ""),
                        Adapter(12, " WAN Miniport ", "10.0.0.8", "", {0xaa, 0xbb})});
  ipHelper.SetInterfaces({Counters(5, 9000, 9000), Counters(11, 1000, 100), Counters(12, 40, 4)});
  resolver.SetAddresses("testhost", {"10.0.0.8"});
  resolver.SetAddresses(kProbeHost, {"202.108.22.5"});
  ASSERT_TRUE(PumpUntilLogHas(3));
  EXPECT_THAT(
      log, ElementsAre("connect -1 192.168.1.5", "disconnect -1 0.0.0.0", "connect -1 10.0.0.8"));
  EXPECT_EQ(d.IPAddress(), "10.0.0.8");
  EXPECT_EQ(d.AdapterDescription(), "WAN Miniport");
  EXPECT_EQ(d.AdapterAddress(), "AA-BB");

  PumpCycles();
  const TStatistics atConnect = d.Statistics();
  EXPECT_EQ(atConnect.LastInOctets, 40u);
  ipHelper.SetInterfaces({Counters(5, 9900, 9900), Counters(11, 1000, 100), Counters(12, 340, 24)});
  ASSERT_TRUE(ui.PumpUntil([&] { return d.Statistics().LastInOctets == 340; }));
  EXPECT_EQ(d.Statistics().InOctetsTotal - atConnect.InOctetsTotal, 300u);
  EXPECT_EQ(d.Statistics().OutOctetsTotal - atConnect.OutOctetsTotal, 20u);
}

TEST_F(NetDetectorThreadTest, DialupRuleTakesTheConnectedEntry) {
  prepareControl = [](fakes::FakeDialupControl& control) {
    control.SetEntries({{"Office", "Modem A", false}, {"ADSL", "WAN Miniport (PPPOE)", true}});
    control.SetProjection("ADSL", "58.40.1.2");
    control.rasIndex = 1;
  };
  ipHelper.SetAdapters({Adapter(23, "PPP adapter", "58.40.1.2", "58.40.1.2", {0x20, 0x41})});
  auto& d = Start(TConnectType::ctModem);
  ASSERT_TRUE(PumpUntilLogHas(1));
  EXPECT_EQ(log[0], "connect 1 58.40.1.2");
  EXPECT_EQ(d.ConnectName(), "ADSL");
  EXPECT_EQ(d.AdapterDescription(), "WAN Miniport (PPPOE)");
  EXPECT_EQ(d.AdapterAddress(), "20-41");

  control->SetEntries({{"Office", "Modem A", false}, {"ADSL", "WAN Miniport (PPPOE)", false}});
  control->rasIndex = -1;
  ASSERT_TRUE(PumpUntilLogHas(2));
  EXPECT_EQ(log[1], "disconnect -1 0.0.0.0");
  EXPECT_EQ(d.ConnectName(), "");
}

TEST_F(NetDetectorThreadTest, TrafficStartsFromABaselineWhenTheLanInterfaceChanges) {
  ipHelper.SetAdapters({kLan});
  ipHelper.SetInterfaces({Counters(7, 4'000'000, 10), Counters(9, 50, 50)});
  auto& d = Start(TConnectType::ctLan);
  d.SetNetMonitor(true);
  ASSERT_TRUE(PumpUntilLogHas(1));
  PumpCycles();
  EXPECT_EQ(d.Statistics().InOctetsTotal, 0u);
  ipHelper.SetInterfaces({Counters(7, 4'000'100, 20), Counters(9, 50, 50)});
  ASSERT_TRUE(ui.PumpUntil([&] { return d.Statistics().InOctetsTotal == 100; }));

  ipHelper.SetAdapters({Adapter(9, "Wi-Fi", "192.168.1.5", "192.168.1.1")});
  PumpCycles();
  ipHelper.SetInterfaces({Counters(7, 9'999'999, 20), Counters(9, 80, 55)});
  ASSERT_TRUE(ui.PumpUntil([&] { return d.Statistics().LastInOctets == 80; }));
  EXPECT_EQ(d.Statistics(), (TStatistics{80, 55, 130, 15}));
}

TEST_F(NetDetectorThreadTest, ConnectionListFollowsTheTcpTable) {
  ipHelper.SetTcpTable(
      {TcpRow{2, {0, 0, 0, 0}, 135, {}, 0}, TcpRow{5, {10, 1, 2, 3}, 49200, {1, 2, 3, 4}, 80}});
  auto& d = Start(TConnectType::ctLan);
  d.SetConnectionMonitor(true);
  ASSERT_TRUE(ui.PumpUntil([&] { return d.OpenConnections().size() == 2; }));
  EXPECT_EQ(d.OpenConnections()[1],
            (TTcpConnStatus{" 10.  1.  2.  3", "49200", "  1.  2.  3.  4", "HTTP", "连接"}));
  ipHelper.SetTcpTable({TcpRow{2, {0, 0, 0, 0}, 135, {}, 0}}, false);
  ASSERT_TRUE(ui.PumpUntil([&] { return d.OpenConnections().empty(); }));
}

TEST_F(NetDetectorThreadTest, MetAlarmRaisesOnHint) {
  auto& d = Make();
  d.SetRefreshRate(2);
  std::vector<TOtherMonitorType> checked;
  int hints = 0;
  d.SetAlarmCheck([&](TINetDetector& sender, TOtherMonitorType kind, AlarmProgress& progress) {
    EXPECT_EQ(&sender, &d);
    checked.push_back(kind);  // the UI thread waits for the hint, so no race on `checked`
    return ++progress.AlarmCount == 3;
  });
  d.OnHint = [&](TConnectionMonitorThread* sender) {
    EXPECT_NE(sender, nullptr);
    ++hints;
    d.SetOtherMonitorType(TOtherMonitorType::ctUnknow);
  };
  d.SetOtherMonitorType(TOtherMonitorType::ctNetUse);
  d.SetEnabled(true);
  ASSERT_TRUE(ui.PumpUntil([&] { return hints == 1; }));
  PumpCycles();
  d.SetEnabled(false);
  EXPECT_EQ(hints, 1);
  EXPECT_THAT(checked, ElementsAre(TOtherMonitorType::ctNetUse, TOtherMonitorType::ctNetUse,
                                   TOtherMonitorType::ctNetUse));
}

TEST_F(NetDetectorThreadTest, FailingHandlerDoesNotEndSampling) {
  ipHelper.SetAdapters({kLan});
  auto& d = Start(TConnectType::ctLan);
  d.OnConnect = [](TConnectionMonitorThread*, int) { throw std::runtime_error("handler"); };
  ASSERT_TRUE(ui.PumpUntil([&] { return d.Online(); }));
  ipHelper.SetAdapters({});
  ASSERT_TRUE(PumpUntilLogHas(1));
  EXPECT_EQ(log[0], "disconnect -1 0.0.0.0");
}

TEST_F(NetDetectorThreadTest, DestroyingWhileAHandOffIsPendingNeitherWaitsNorRunsIt) {
  ipHelper.SetAdapters({kLan});
  Start(TConnectType::ctLan);
  while (ui.handOffs == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  detector.reset();
  ui.Pump();
  EXPECT_TRUE(log.empty());
}

TEST_F(NetDetectorThreadTest, DisablingWithAPendingConnectReportsItAfterReEnabling) {
  ipHelper.SetAdapters({kLan});
  auto& d = Start(TConnectType::ctLan);
  while (ui.handOffs == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  d.SetEnabled(false);
  ui.Pump();
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(d.Online());
  d.SetEnabled(true);
  ASSERT_TRUE(PumpUntilLogHas(1));
  EXPECT_THAT(log, ElementsAre("connect -1 10.1.2.3"));
}

TEST_F(NetDetectorThreadTest, DisablingFromInsideItsOwnEvent) {
  ipHelper.SetAdapters({kLan});
  auto& d = Start(TConnectType::ctLan);
  d.OnConnect = [&](TConnectionMonitorThread*, int) {
    log.push_back("connect");
    d.SetEnabled(false);
  };
  ASSERT_TRUE(PumpUntilLogHas(1));
  EXPECT_FALSE(d.Enabled());
  ipHelper.SetAdapters({});
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ui.Pump();
  EXPECT_THAT(log, ElementsAre("connect"));
}

TEST_F(NetDetectorThreadTest, ReEnablingFromInsideItsOwnEventHandsOverToAFreshThread) {
  ipHelper.SetAdapters({kLan});
  auto& d = Start(TConnectType::ctLan);
  std::vector<TConnectionMonitorThread*> senders;
  d.OnConnect = [&](TConnectionMonitorThread* sender, int) {
    senders.push_back(sender);
    d.SetEnabled(false);
    d.SetEnabled(true);
  };
  d.OnDisconnect = [&](TConnectionMonitorThread* sender, int) { senders.push_back(sender); };
  ASSERT_TRUE(ui.PumpUntil([&] { return senders.size() == 1; }));
  ipHelper.SetAdapters({});
  ASSERT_TRUE(ui.PumpUntil([&] { return senders.size() == 2; }));
  EXPECT_NE(senders[0], senders[1]);
  EXPECT_TRUE(d.Enabled());
}

TEST_F(NetDetectorThreadTest, AForgottenVerdictReportsAConnectionStillThereAsANewConnect) {
  ipHelper.SetAdapters({kLan});
  ipHelper.SetInterfaces({Counters(7, 1000, 100)});
  auto& d = Start(TConnectType::ctLan);
  d.SetNetMonitor(true);
  ASSERT_TRUE(PumpUntilLogHas(1));
  d.ForgetVerdict();  // enabled: no effect
  EXPECT_TRUE(d.Online());
  PumpCycles();

  d.SetEnabled(false);
  d.ForgetVerdict();
  EXPECT_FALSE(d.Online());
  ipHelper.SetInterfaces({Counters(7, 9000, 900)});  // moved while paused: not counted
  d.SetEnabled(true);
  ASSERT_TRUE(PumpUntilLogHas(2));
  PumpCycles();
  ipHelper.SetInterfaces({Counters(7, 9500, 950)});
  ASSERT_TRUE(ui.PumpUntil([&] { return d.Statistics().InOctetsTotal == 500; }));
  EXPECT_EQ(d.Statistics().OutOctetsTotal, 50u);
  EXPECT_THAT(log, ElementsAre("connect -1 10.1.2.3", "connect -1 10.1.2.3"));
}
}  // namespace
}  // namespace tallyra
