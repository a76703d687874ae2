#pragma once
// The text form of the TCP connection list.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tallyra/detector/IpHelper.h"

namespace tallyra::detector {

// One row of the connection list, every field as shown.
struct TcpConnectionRow {
  std::string localAddress;
  std::string localPort;
  std::string remoteAddress;
  std::string remotePort;
  std::string state;
  bool operator==(const TcpConnectionRow&) const = default;
};

// The state text of a TCP table state number; empty outside 1..12.
std::string_view TcpStateText(std::uint32_t state);

struct WellKnownPort {
  std::uint16_t port;
  std::string_view name;
};
extern const std::array<WellKnownPort, 29> WellKnownPorts;

// "%4d", or the port's name when it is well known.
std::string FormatPort(std::uint16_t port);
// Each byte "%3d." with the final point removed.
std::string FormatTcpAddress(const std::array<std::uint8_t, 4>& address);

// The list row of a listening or established endpoint; nullopt for any other.
std::optional<TcpConnectionRow> FormatTcpRow(const TcpRow& row);

void BuildConnectionList(const std::vector<TcpRow>& rows, std::vector<TcpConnectionRow>& list);

}  // namespace tallyra::detector
