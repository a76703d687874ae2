#pragma once
// The rows of the connection list: the listening and established TCP
// endpoints of both address families, IPv4 first, each in table order.

#include <optional>
#include <vector>

#include "tallyra/detector/TcpConnectionRow.h"
#include "tallyra/netviews/ConnectionTables.h"

namespace tallyra::netviews {

struct ConnectionRow {
  TcpEndpoint endpoint;
  detector::TcpConnectionRow texts;
};

// The same connection: family, addresses and ports agree (the state may differ).
bool SameConnection(const TcpEndpoint& a, const TcpEndpoint& b);

// The texts of a listening or established endpoint: an IPv4 row as the
// detector writes it, an IPv6 row with its addresses in the standard form.
std::optional<detector::TcpConnectionRow> FormatEndpoint(const TcpEndpoint& endpoint);

// A table that cannot be read adds no rows.
std::vector<ConnectionRow> ReadConnectionRows(ConnectionTables& tables);

}  // namespace tallyra::netviews
