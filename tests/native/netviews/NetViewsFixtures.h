/*
 * Provides TCP state numbers and builders for IPv4 and IPv6 endpoints, shared by the connection
 * list tests. They let a test write an endpoint in one call.
 */
#pragma once

#include "tallyra/netviews/TcpEndpoint.h"

namespace tallyra::netviews {

inline constexpr std::uint32_t kListening = 2;
inline constexpr std::uint32_t kEstablished = 5;
inline constexpr std::uint32_t kTimeWait = 11;

// The four address bytes go to the front of each address array. Leaving out the remote side gives
// a zero address and port 0, as a listening endpoint needs.
inline TcpEndpoint V4(std::uint32_t state, std::array<std::uint8_t, 4> local, std::uint16_t port,
                      std::array<std::uint8_t, 4> remote = {}, std::uint16_t remotePort = 0) {
  TcpEndpoint e;
  e.family = IpFamily::V4;
  e.state = state;
  std::copy(local.begin(), local.end(), e.localAddress.begin());
  e.localPort = port;
  std::copy(remote.begin(), remote.end(), e.remoteAddress.begin());
  e.remotePort = remotePort;
  return e;
}

// An IPv6 endpoint whose addresses are ::<local> and ::<remote> (0: none).
inline TcpEndpoint V6(std::uint32_t state, std::uint8_t local, std::uint16_t port,
                      std::uint8_t remote = 0, std::uint16_t remotePort = 0) {
  TcpEndpoint e;
  e.family = IpFamily::V6;
  e.state = state;
  e.localAddress[15] = local;
  e.localPort = port;
  e.remoteAddress[15] = remote;
  e.remotePort = remotePort;
  return e;
}

}  // namespace tallyra::netviews
