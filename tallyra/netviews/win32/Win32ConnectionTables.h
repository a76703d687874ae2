#pragma once

#include <cstdint>
#include <vector>

#include "tallyra/netviews/ConnectionTables.h"

namespace tallyra::netviews::win32 {

// GetExtendedTcpTable for IPv4 and IPv6, sorted.
class Win32ConnectionTables final : public ConnectionTables {
 public:
  bool ReadTcp(IpFamily family, std::vector<TcpEndpoint>& rows) override;

 private:
  std::vector<std::uint64_t> buffer_;  // kept between reads
};

}  // namespace tallyra::netviews::win32
