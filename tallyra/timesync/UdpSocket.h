#pragma once
// The asynchronous UDP socket of the clock sync. Every event arrives on the
// user-interface thread; after Close() (or a new Open()) no event of the
// earlier socket arrives any more.

#include <cstdint>
#include <span>
#include <string>

namespace tallyra::timesync {

struct UdpEndpoint {
  std::string address;  // numeric, as the socket layer prints it
  std::uint16_t port = 0;
  friend bool operator==(const UdpEndpoint&, const UdpEndpoint&) = default;
};

class UdpSocketEvents {
 public:
  virtual ~UdpSocketEvents() = default;
  // The host name was resolved and the socket fixed to `address`.
  virtual void OnConnected(const std::string& address) = 0;
  virtual void OnDatagram(std::span<const std::uint8_t> data, const UdpEndpoint& from) = 0;
  // Resolving, creating, sending or receiving failed with this socket error.
  virtual void OnSocketError(int code) = 0;
};

class UdpSocket {
 public:
  virtual ~UdpSocket() = default;
  // Resolves `host` and fixes the peer to it and `port`; reports to `events`.
  virtual void Open(const std::string& host, std::uint16_t port, UdpSocketEvents& events) = 0;
  // 0 when the datagram went out, otherwise the socket error.
  [[nodiscard]] virtual int Send(std::span<const std::uint8_t> data) = 0;
  virtual void Close() = 0;
};

}  // namespace tallyra::timesync
