/*
 * Checks the detector's pure adapter rules: which address and gateway pairs qualify, and how
 * LanRule takes the first qualifying adapter. It also checks how physical addresses are printed,
 * and how MatchAdapter finds the adapter holding an address in each detection mode. Results come
 * as a Verdict or a LinkUpdate whose optional fields stay unset where a rule has nothing to
 * report.
 */
#include "tallyra/detector/AdapterRules.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/native/detector/DetectorFixtures.h"

namespace tallyra::detector {
namespace {

using test::Adapter;

TEST(AdapterRules, WhichAddressAndGatewayTextsQualify) {
  struct Case {
    const char* ip;
    const char* gateway;
    bool qualifies;
  };
  for (const Case& c : {
           Case{"10.1.2.3", "10.1.2.1", true},
           Case{"192.168.1.5", "192.168.1.1", true},
           Case{"10.0.0.5", "10.9.9.9", true},  // only three characters count
           Case{"192.168.1.5", "", false},
           Case{"192.168.1.5", "10.0.0.1", false},
           Case{"0.0.0.0", "", false},
           Case{"0.0.0.0", "0.0.0.0", false},  // no address: never connected
           Case{"", "", false},
       }) {
    EXPECT_EQ(AdapterQualifies(c.ip, c.gateway), c.qualifies) << c.ip << " / " << c.gateway;
  }
}

TEST(AdapterRules, LanRuleTakesTheFirstQualifyingAdapter) {
  std::vector<AdapterInfo> adapters{
      Adapter(3, "Loopback", "127.0.0.1", ""),
      Adapter(7, "  Intel Ethernet  ", "10.1.2.3", "10.1.2.1",
              {0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0xfe}),
      Adapter(9, "Wi-Fi", "192.168.1.5", "192.168.1.1"),
  };
  // Loopback has no gateway, and Wi-Fi also qualifies, but the earlier qualifying adapter wins.
  // Its description is trimmed and its bytes printed as upper-case hex joined by dashes.
  Verdict verdict = LanRule(&adapters);
  EXPECT_TRUE(verdict.online);
  EXPECT_EQ(verdict.update.adapterIndex, 7u);
  EXPECT_EQ(verdict.update.ipAddress, "10.1.2.3");
  EXPECT_EQ(verdict.update.adapterDescription, "Intel Ethernet");
  EXPECT_EQ(verdict.update.adapterPhysicalAddress, "00-1A-2B-3C-4D-FE");
}

TEST(AdapterRules, LanRuleOfflineWithoutQualifyingAdapterOrList) {
  std::vector<AdapterInfo> adapters{Adapter(3, "a", "0.0.0.0", "0.0.0.0")};
  Verdict verdict = LanRule(&adapters);
  EXPECT_FALSE(verdict.online);
  EXPECT_FALSE(verdict.update.ipAddress);
  EXPECT_FALSE(verdict.update.adapterIndex);
  // A null list is offline too.
  EXPECT_FALSE(LanRule(nullptr).online);
}

TEST(AdapterRules, PhysicalAddressFormat) {
  const std::uint8_t eight[] = {1, 0xab, 2, 3, 4, 5, 6, 7};
  // Every byte is printed, eight here, while an empty address prints as six zero bytes.
  EXPECT_EQ(FormatPhysicalAddress(eight), "01-AB-02-03-04-05-06-07");
  EXPECT_EQ(FormatPhysicalAddress({}), "00-00-00-00-00-00");
}

TEST(AdapterRules, MatchingFindsTheAdapterOfTheAddress) {
  std::vector<AdapterInfo> adapters{Adapter(4, "LAN", "192.168.1.5", "192.168.1.1", {1, 2}),
                                    Adapter(12, " WAN Miniport (PPP) ", "58.1.2.3", "", {3, 4})};
  // Proxy mode fills the index, physical address and trimmed description but leaves the address
  // itself unset.
  LinkUpdate proxy = MatchAdapter(adapters, "58.1.2.3", DetectionMode::Proxy);
  EXPECT_EQ(proxy.adapterIndex, 12u);
  EXPECT_EQ(proxy.adapterPhysicalAddress, "03-04");
  EXPECT_EQ(proxy.adapterDescription, "WAN Miniport (PPP)");
  EXPECT_FALSE(proxy.ipAddress);

  LinkUpdate modem = MatchAdapter(adapters, "58.1.2.3", DetectionMode::Dialup);
  EXPECT_EQ(modem.adapterIndex, 12u);
  EXPECT_FALSE(modem.adapterDescription);  // the dial-up device name stays

  LinkUpdate none = MatchAdapter(adapters, "1.1.1.1", DetectionMode::NameLookup);
  EXPECT_FALSE(none.adapterIndex);
  EXPECT_FALSE(none.adapterPhysicalAddress);
}

TEST(AdapterRules, MatchingNeverTakesAnAdapterWithoutAddress) {
  std::vector<AdapterInfo> adapters{Adapter(2, "Unplugged", "", ""),
                                    Adapter(5, "Dead NIC", "0.0.0.0", "0.0.0.0"),
                                    Adapter(9, "Wi-Fi", "192.168.1.5", "192.168.1.1")};
  struct Case {
    const char* ip;
    std::optional<std::uint32_t> index;
  };
  for (DetectionMode mode :
       {DetectionMode::Dialup, DetectionMode::Proxy, DetectionMode::NameLookup}) {
    for (const Case& c :
         {Case{"", std::nullopt}, Case{"0.0.0.0", std::nullopt}, Case{"192.168.1.5", 9u}}) {
      LinkUpdate update = MatchAdapter(adapters, c.ip, mode);
      EXPECT_EQ(update.adapterIndex, c.index) << "'" << c.ip << "' mode " << static_cast<int>(mode);
      EXPECT_EQ(update.adapterPhysicalAddress.has_value(), c.index.has_value()) << c.ip;
    }
  }
}

}  // namespace
}  // namespace tallyra::detector
