#pragma once
// IPv6 addresses in their standard text form (RFC 5952): lower-case hex
// groups without leading zeros, the longest run of two or more zero groups
// (the first of equal runs) written "::", and IPv4-mapped addresses with a
// dotted tail.

#include <string>

#include "tallyra/netviews/TcpEndpoint.h"

namespace tallyra::netviews {

std::string FormatIpv6Address(const IpAddressBytes& address);

}  // namespace tallyra::netviews
