/*
 * Reads both TCP tables and makes a text row for each endpoint, skipping those the detector's
 * formatter rejects. IPv4 rows use the formatter directly on the first four address bytes. IPv6
 * rows reuse it for the state filter and ports with empty addresses, then overwrite the address
 * texts.
 */
#include "tallyra/netviews/ConnectionRows.h"

#include "tallyra/netviews/AddressText.h"

namespace tallyra::netviews {
namespace {

std::array<std::uint8_t, 4> FirstFour(const IpAddressBytes& address) {
  return {address[0], address[1], address[2], address[3]};
}

}  // namespace

// State is left out, so a connection that changes state stays the same one.
bool SameConnection(const TcpEndpoint& a, const TcpEndpoint& b) {
  return a.family == b.family && a.localAddress == b.localAddress && a.localPort == b.localPort &&
         a.remoteAddress == b.remoteAddress && a.remotePort == b.remotePort;
}

std::optional<detector::TcpConnectionRow> FormatEndpoint(const TcpEndpoint& endpoint) {
  if (endpoint.family == IpFamily::V4) {
    return detector::FormatTcpRow(
        detector::TcpRow{endpoint.state, FirstFour(endpoint.localAddress), endpoint.localPort,
                         FirstFour(endpoint.remoteAddress), endpoint.remotePort});
  }
  // The state filter, the ports and the "..." of a missing remote side are
  // the IPv4 row's; only the addresses are written differently.
  detector::TcpRow shape{endpoint.state, {}, endpoint.localPort, {}, endpoint.remotePort};
  auto texts = detector::FormatTcpRow(shape);
  // A rejected state passes on as nullopt, and the endpoint gets no row.
  if (!texts) return texts;
  texts->localAddress = FormatIpv6Address(endpoint.localAddress);
  // An all-zero remote side keeps the texts the formatter wrote for a missing remote address and
  // port.
  if (endpoint.remoteAddress != IpAddressBytes{}) {
    texts->remoteAddress = FormatIpv6Address(endpoint.remoteAddress);
    texts->remotePort = detector::FormatPort(endpoint.remotePort);
  }
  return texts;
}

std::vector<ConnectionRow> ReadConnectionRows(ConnectionTables& tables) {
  std::vector<ConnectionRow> rows;
  // One buffer serves both families; ReadTcp refills it each time.
  std::vector<TcpEndpoint> table;
  for (IpFamily family : {IpFamily::V4, IpFamily::V6}) {
    // A family that cannot be read is skipped, and the other is still read.
    if (!tables.ReadTcp(family, table)) continue;
    for (const TcpEndpoint& endpoint : table) {
      if (auto texts = FormatEndpoint(endpoint))
        rows.push_back(ConnectionRow{endpoint, std::move(*texts)});
    }
  }
  return rows;
}

}  // namespace tallyra::netviews
