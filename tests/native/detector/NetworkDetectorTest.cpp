// The detector's own operations, apart from its sampling thread.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tallyra/detector/NetworkDetector.h"
#include "tests/native/detector/DetectorFixtures.h"

namespace tallyra::detector {
namespace {

// Each test sets up the fake resolver and IP helper before calling the harness's Make. The entries
// and entriesMade members record the dialup entries the detector creates.
class NetworkDetectorTest : public ::testing::Test, protected test::DetectorHarness {};

// The address is already set after Make, without any refresh. Of the two looked-up addresses, the
// second is the one shown. Everything else should be at its default, including a 1000 sampling
// period and LAN mode.
TEST_F(NetworkDetectorTest, StartsDisabledOfflineWithTheHostAddress) {
  resolver.SetAddresses("testhost", {"10.0.0.9", "192.168.1.5"});
  auto& d = Make();
  EXPECT_FALSE(d.Enabled());
  EXPECT_FALSE(d.Online());
  EXPECT_EQ(d.IpAddress(), "192.168.1.5");
  EXPECT_EQ(d.SamplingPeriod(), 1000);
  EXPECT_EQ(d.Mode(), DetectionMode::Lan);
  EXPECT_EQ(d.Alarm().kind, AlarmKind::Time);
  EXPECT_EQ(d.Alarm().moment, std::nullopt);
  EXPECT_EQ(d.ConnectedEntryIndex(), -1);
  EXPECT_EQ(d.DialupEntries(), nullptr);
  EXPECT_TRUE(d.OpenConnections().empty());
  EXPECT_EQ(d.HostName(), "testhost");
}

// Worked cases: two addresses give the second and true. Only the all-zero address stores it but
// gives false. An empty lookup stores empty text and gives false.
TEST_F(NetworkDetectorTest, RefreshHostAddressTakesTheLastAddressOfTheLookup) {
  auto& d = Make();
  struct Case {
    std::vector<std::string> addresses;
    bool present;
    const char* ip;
  };
  for (const Case& c : {Case{{"10.0.0.1", "172.16.0.4"}, true, "172.16.0.4"},
                        Case{{"0.0.0.0"}, false, "0.0.0.0"}, Case{{}, false, ""}}) {
    resolver.SetAddresses("testhost", c.addresses);
    // The ip text labels a failed expectation, so the failure names the case it came from.
    EXPECT_EQ(d.RefreshHostAddress(), c.present) << c.ip;
    EXPECT_EQ(d.IpAddress(), c.ip);
  }
  resolver.SetAddresses("testhost", {"10.0.0.1"});
  d.RefreshHostAddress();
  // Forget makes the lookup fail outright. Unlike the empty-list case, this keeps the earlier
  // address.
  resolver.Forget("testhost");
  EXPECT_FALSE(d.RefreshHostAddress());
  EXPECT_EQ(d.IpAddress(), "10.0.0.1");
}

TEST_F(NetworkDetectorTest, LoopbackAnswerNeverReplacesTheLinksAddress) {
  resolver.SetAddresses("testhost", {"127.0.0.1"});
  auto& d = Make();
  // At startup a loopback-only answer is all there is, so it is kept.
  EXPECT_EQ(d.IpAddress(), "127.0.0.1") << "no other address known: shown as it is";
  resolver.SetAddresses("testhost", {"10.77.0.2"});
  ASSERT_TRUE(d.RefreshHostAddress());
  // The hosts file's answer while the system knows no route.
  resolver.SetAddresses("testhost", {"127.0.0.1"});
  // Once a real address is known, a loopback-only answer gives false and leaves that address in
  // place.
  EXPECT_FALSE(d.RefreshHostAddress());
  EXPECT_EQ(d.IpAddress(), "10.77.0.2");
  resolver.SetAddresses("testhost", {"10.77.0.2", "192.168.9.9"});
  // A list without loopback is taken as usual, and its last entry wins.
  EXPECT_TRUE(d.RefreshHostAddress());
  EXPECT_EQ(d.IpAddress(), "192.168.9.9");
}

TEST_F(NetworkDetectorTest, HostNameFailureGivesEmptyTextAndNoAddress) {
  // When no host name is available, the name reads empty and no refresh finds an address.
  resolver.SetHostName(std::nullopt);
  auto& d = Make();
  EXPECT_EQ(d.HostName(), "");
  EXPECT_FALSE(d.RefreshHostAddress());
  EXPECT_EQ(d.IpAddress(), "");
}

TEST_F(NetworkDetectorTest, EnablingWithoutIpHelperFails) {
  ipHelper.loaded = false;
  auto& d = Make();
  try {
    d.SetEnabled(true);
    // This line is reached only if SetEnabled returned normally; FAIL ends the test here.
    FAIL() << "no error";
  } catch (const NetworkDetectorError& error) {
    EXPECT_STREQ(error.what(), " Not Loaded, unable to access Net Functions");
  }
  // The failed enabling must leave the detector disabled without creating any dialup entries.
  EXPECT_FALSE(d.Enabled());
  EXPECT_EQ(entriesMade, 0);
}

TEST_F(NetworkDetectorTest, EachEnablingMakesFreshDialupEntries) {
  auto& d = Make();
  d.SetSamplingPeriod(500);
  d.SetEnabled(true);
  ASSERT_NE(entries, nullptr);
  EXPECT_TRUE(d.Enabled());
  EXPECT_TRUE(entries->polling);
  EXPECT_EQ(entries->pollingPeriod, 500);
  d.SetSamplingPeriod(250);
  // A period change while enabled goes straight to the live entries.
  EXPECT_EQ(entries->pollingPeriod, 250);

  auto* first = entries;
  d.SetEnabled(false);
  EXPECT_FALSE(d.Enabled());
  EXPECT_EQ(d.DialupEntries(), first);  // the entries stay while disabled
  // Disabling stops polling but keeps the entries object.
  EXPECT_FALSE(first->polling);

  d.SetEnabled(true);
  // Enabling again creates a second entries object, and it takes the period set in between.
  EXPECT_EQ(entriesMade, 2);
  EXPECT_EQ(d.DialupEntries(), entries);
  EXPECT_TRUE(entries->polling);
  EXPECT_EQ(entries->pollingPeriod, 250);
}

TEST_F(NetworkDetectorTest, TheDialupEntriesReportToTheDetectorsObserver) {
  auto& d = Make();
  d.SetEnabled(true);
  ASSERT_NE(entries, nullptr);
  // The entries report to the harness's events object as their observer.
  EXPECT_EQ(entries->observer, static_cast<DialupEntryObserver*>(&events));
}

TEST_F(NetworkDetectorTest, EachArmingReplacesTheAlarmWholeAndCounts) {
  auto& d = Make();
  const auto moment = LocalDateTime::FromFields({2026, 12, 12, 23, 0, 0, 0});
  const std::uint32_t first = d.Alarm().arming;
  d.ArmTimeAlarm(moment);
  EXPECT_EQ(d.Alarm().kind, AlarmKind::Time);
  EXPECT_EQ(d.Alarm().moment, moment);
  d.ArmTrafficAlarm(TrafficCondition{true, 120, true, 1024});
  const ArmedAlarm traffic = d.Alarm();
  EXPECT_EQ(traffic.kind, AlarmKind::Traffic);
  EXPECT_EQ(traffic.traffic, (TrafficCondition{true, 120, true, 1024}));
  EXPECT_EQ(traffic.moment, std::nullopt) << "nothing of the time alarm is left";
  // Each arming raises the counter by one, so two armings add 2.
  EXPECT_EQ(traffic.arming, first + 2);
  // An alarm ending itself leaves a newer arming alone.
  d.EndAlarm(traffic.arming - 1);
  EXPECT_EQ(d.Alarm().kind, AlarmKind::Traffic);
  d.EndAlarm(traffic.arming);
  EXPECT_EQ(d.Alarm().kind, AlarmKind::None);
}

}  // namespace
}  // namespace tallyra::detector
