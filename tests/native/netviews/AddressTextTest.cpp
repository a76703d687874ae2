/*
 * Tests FormatIpv6Address on sixteen-byte addresses built from eight 16-bit groups. The text uses
 * lower-case hex without leading zeros. The longest run of zero groups, at least two long, becomes
 * ::. An ::ffff: prefix ends in a dotted IPv4 address.
 */
#include "tallyra/netviews/AddressText.h"

#include <gtest/gtest.h>

namespace tallyra::netviews {
namespace {

// Splits each group into two bytes, high first. For example, 0xfe80 becomes 0xfe then 0x80.
IpAddressBytes Groups(std::array<unsigned, 8> groups) {
  IpAddressBytes bytes{};
  for (int i = 0; i < 8; ++i) {
    bytes[2 * i] = static_cast<std::uint8_t>(groups[i] >> 8);
    bytes[2 * i + 1] = static_cast<std::uint8_t>(groups[i]);
  }
  return bytes;
}

TEST(AddressText, Ipv6InTheStandardForm) {
  struct Case {
    std::array<unsigned, 8> groups;
    const char* text;
  } cases[] = {
      {{0, 0, 0, 0, 0, 0, 0, 0}, "::"},
      {{0, 0, 0, 0, 0, 0, 0, 1}, "::1"},
      {{0xfe80, 0, 0, 0, 0, 0, 0, 1}, "fe80::1"},
      {{0x2001, 0xdb8, 0, 0, 0, 0xff00, 0x42, 0x8329}, "2001:db8::ff00:42:8329"},
      // Of two equal runs the first is shortened; a lone zero group never is.
      {{0x2001, 0xdb8, 0, 0, 1, 0, 0, 1}, "2001:db8::1:0:0:1"},
      {{0x2001, 0xdb8, 0, 1, 1, 1, 1, 1}, "2001:db8:0:1:1:1:1:1"},
      {{0x2001, 0, 0, 1, 0, 0, 0, 1}, "2001:0:0:1::1"},
      {{1, 0, 0, 0, 0, 0, 0, 0}, "1::"},
      {{0xABCD, 0x00EF, 0, 0, 0, 0, 0, 0x0A}, "abcd:ef::a"},
      {{0, 0, 0, 0, 0, 0xffff, 0xc000, 0x0201}, "::ffff:192.0.2.1"},
  };
  // Each case's groups must format to exactly its expected text.
  for (const Case& c : cases) EXPECT_EQ(FormatIpv6Address(Groups(c.groups)), c.text);
}

}  // namespace
}  // namespace tallyra::netviews
