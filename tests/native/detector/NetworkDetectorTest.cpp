// The detector's own operations, apart from its sampling thread.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tallyra/detector/NetworkDetector.h"
#include "tests/native/detector/DetectorFixtures.h"

namespace tallyra {
namespace {

class NetDetectorTest : public ::testing::Test, protected test::DetectorHarness {};

TEST_F(NetDetectorTest, StartsDisabledOfflineWithTheHostAddress) {
  resolver.SetAddresses("testhost", {"10.0.0.9", "192.168.1.5"});
  auto& d = Make();
  EXPECT_FALSE(d.Enabled());
  EXPECT_FALSE(d.Online());
  EXPECT_EQ(d.IPAddress(), "192.168.1.5");
  EXPECT_EQ(d.UpdateRate(), 1000);
  EXPECT_EQ(d.DetectMode(), TConnectType::ctLan);
  EXPECT_EQ(d.OtherMonitorType(), TOtherMonitorType::ctTime);
  EXPECT_EQ(d.TimeAlarm(), "");
  EXPECT_EQ(d.RASIndex(), -1);
  EXPECT_EQ(d.RASControl(), nullptr);
  EXPECT_TRUE(d.OpenConnections().empty());
  EXPECT_EQ(d.GetLocalHost(), "testhost");
}

TEST_F(NetDetectorTest, IsIPPresentTakesTheLastAddressOfTheLookup) {
  auto& d = Make();
  struct Case {
    std::vector<std::string> addresses;
    bool present;
    const char* ip;
  };
  for (const Case& c : {Case{{"10.0.0.1", "172.16.0.4"}, true, "172.16.0.4"},
                        Case{{"0.0.0.0"}, false, "0.0.0.0"}, Case{{}, false, ""}}) {
    resolver.SetAddresses("testhost", c.addresses);
    EXPECT_EQ(d.IsIPPresent(), c.present) << c.ip;
    EXPECT_EQ(d.IPAddress(), c.ip);
  }
  resolver.SetAddresses("testhost", {"10.0.0.1"});
  d.IsIPPresent();
  resolver.Forget("testhost");
  EXPECT_FALSE(d.IsIPPresent());
  EXPECT_EQ(d.IPAddress(), "10.0.0.1");
}

TEST_F(NetDetectorTest, HostNameFailureGivesEmptyTextAndNoAddress) {
  resolver.SetHostName(std::nullopt);
  auto& d = Make();
  EXPECT_EQ(d.GetLocalHost(), "");
  EXPECT_FALSE(d.IsIPPresent());
  EXPECT_EQ(d.IPAddress(), "");
}

TEST_F(NetDetectorTest, FixOnlineStateRunsOnlyWithAHandler) {
  auto& d = Make();
  resolver.SetAddresses("testhost", {"10.0.0.7"});
  d.FixOnlineState();
  EXPECT_EQ(d.IPAddress(), "192.168.1.5");
  std::string seen;
  d.OnChanged = [&](TINetDetector& sender) { seen = sender.IPAddress(); };
  d.FixOnlineState();
  EXPECT_EQ(seen, "10.0.0.7");
}

TEST_F(NetDetectorTest, EnablingWithoutIpHelperFails) {
  ipHelper.loaded = false;
  auto& d = Make();
  try {
    d.SetEnabled(true);
    FAIL() << "no error";
  } catch (const ENetDetectorError& error) {
    EXPECT_STREQ(error.what(), " Not Loaded, unable to access Net Functions");
  }
  EXPECT_FALSE(d.Enabled());
  EXPECT_EQ(controlsMade, 0);
}

TEST_F(NetDetectorTest, EachEnablingMakesAFreshDialupControl) {
  auto& d = Make();
  d.SetRefreshRate(500);
  d.SetEnabled(true);
  ASSERT_NE(control, nullptr);
  EXPECT_TRUE(d.Enabled());
  EXPECT_TRUE(control->monitorConn);
  EXPECT_EQ(control->refreshRate, 500);
  d.SetRefreshRate(250);
  EXPECT_EQ(control->refreshRate, 250);

  auto* first = control;
  d.SetEnabled(false);
  EXPECT_FALSE(d.Enabled());
  EXPECT_EQ(d.RASControl(), first);  // the control stays while disabled
  EXPECT_FALSE(first->monitorConn);

  d.SetEnabled(true);
  EXPECT_EQ(controlsMade, 2);
  EXPECT_EQ(d.RASControl(), control);
  EXPECT_TRUE(control->monitorConn);
  EXPECT_EQ(control->refreshRate, 250);
}

TEST_F(NetDetectorTest, ReRaisesTheDialupControlsEvents) {
  auto& d = Make();
  std::vector<std::string> log;
  d.OnConnecting = [&](DialupEntrySource& sender, int index, int state, std::uint32_t error) {
    log.push_back(std::to_string(index) + " " + std::to_string(state) + " " +
                  std::to_string(error) + (&sender == d.RASControl() ? " control" : " other"));
  };
  d.OnLinkListChange = [&](DialupEntrySource& sender) {
    log.push_back(&sender == d.RASControl() ? "list control" : "list other");
  };
  d.SetEnabled(true);
  control->events.onConnecting(*control, 1, 8192, 0);
  control->events.onConnecting(*control, 0, 4, 691);
  control->events.onLinkListChange(*control);
  d.OnLinkListChange = nullptr;
  control->events.onLinkListChange(*control);
  EXPECT_THAT(log, ::testing::ElementsAre("1 8192 0 control", "0 4 691 control", "list control"));
}

TEST_F(NetDetectorTest, AlarmSettingsAreKeptWhole) {
  auto& d = Make();
  d.SetTimeAlarm("2026-12-12 23:00:00");
  d.SetNetAlarm(TNetMonitorInfo{true, 120, true, 1024});
  d.SetOtherMonitorType(TOtherMonitorType::ctNetUse);
  EXPECT_EQ(d.TimeAlarm(), "2026-12-12 23:00:00");
  EXPECT_EQ(d.NetAlarm(), (TNetMonitorInfo{true, 120, true, 1024}));
  EXPECT_EQ(d.OtherMonitorType(), TOtherMonitorType::ctNetUse);
}

}  // namespace
}  // namespace tallyra
