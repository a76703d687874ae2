/*
 * Turns 16 address bytes into IPv6 text. IPv4-mapped addresses get "::ffff:" and a dotted tail.
 * Other addresses are split into eight big-endian 16-bit groups, the longest zero run of at least
 * two groups becomes "::", and the rest print as lower-case hex.
 */
#include "tallyra/netviews/AddressText.h"

#include <cstdio>

namespace tallyra::netviews {
namespace {

constexpr int kGroups = 8;

// Bytes 0 to 9 are zero and bytes 10 and 11 are 0xFF.
bool IsIpv4Mapped(const IpAddressBytes& a) {
  for (int i = 0; i < 10; ++i)
    if (a[i] != 0) return false;
  return a[10] == 0xFF && a[11] == 0xFF;
}

}  // namespace

std::string FormatIpv6Address(const IpAddressBytes& address) {
  if (IsIpv4Mapped(address)) {
    char tail[20];
    std::snprintf(tail, sizeof tail, "%d.%d.%d.%d", address[12], address[13], address[14],
                  address[15]);
    return std::string("::ffff:") + tail;
  }
  unsigned groups[kGroups];
  for (int i = 0; i < kGroups; ++i) groups[i] = address[2 * i] << 8 | address[2 * i + 1];

  int bestStart = -1, bestLength = 1;  // a single zero group is never shortened
  for (int i = 0; i < kGroups;) {
    if (groups[i] != 0) {
      ++i;
      continue;
    }
    int end = i;
    while (end < kGroups && groups[end] == 0) ++end;
    // The strict > keeps the first of equal runs; groups 1,0,0,2,0,0,3,4 give start 1 with length
    // 2, which prints "1::2:0:0:3:4".
    if (end - i > bestLength) bestStart = i, bestLength = end - i;
    i = end;
  }

  std::string text;
  for (int i = 0; i < kGroups; ++i) {
    if (i == bestStart) {
      text += "::";
      // Jumps to the run's last group so the loop's increment lands just after it; all-zero groups
      // give "::".
      i += bestLength - 1;
      continue;
    }
    // No separator is added at the start or right after "::".
    if (!text.empty() && text.back() != ':') text += ':';
    char group[8];
    std::snprintf(group, sizeof group, "%x", groups[i]);
    text += group;
  }
  return text;
}

}  // namespace tallyra::netviews
