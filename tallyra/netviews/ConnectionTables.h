#pragma once
// The system's TCP tables, read when the connection list is refreshed.

#include <vector>

#include "tallyra/netviews/TcpEndpoint.h"

namespace tallyra::netviews {

class ConnectionTables {
 public:
  virtual ~ConnectionTables() = default;
  // Fills `rows` with the family's table, sorted by local address and port;
  // false (and no rows) when the table cannot be read.
  virtual bool ReadTcp(IpFamily family, std::vector<TcpEndpoint>& rows) = 0;
};

}  // namespace tallyra::netviews
