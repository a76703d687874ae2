#pragma once
// One row of the system's TCP table, for either address family.

#include <array>
#include <cstdint>

namespace tallyra::netviews {

enum class IpFamily { V4, V6 };

using IpAddressBytes = std::array<std::uint8_t, 16>;  // network order; IPv4 in the first four

struct TcpEndpoint {
  IpFamily family = IpFamily::V4;
  std::uint32_t state = 0;  // the TCP table's state number, 1..12
  IpAddressBytes localAddress{};
  std::uint16_t localPort = 0;  // host order
  IpAddressBytes remoteAddress{};
  std::uint16_t remotePort = 0;
  bool operator==(const TcpEndpoint&) const = default;
};

}  // namespace tallyra::netviews
