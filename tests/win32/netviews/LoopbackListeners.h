#pragma once
// Winsock for a test's life, and TCP listeners on the loopback addresses.

// clang-format off
#include <winsock2.h>
#include <ws2tcpip.h>
// clang-format on

#include <cstdint>

namespace tallyra::netviews::test {

struct Winsock {
  Winsock() { WSAStartup(MAKEWORD(2, 2), &data); }
  ~Winsock() { WSACleanup(); }
  WSADATA data{};
};

// A TCP socket listening on the loopback address of `family` (AF_INET or
// AF_INET6), at a port the system chose; port 0 when that failed.
struct Listener {
  SOCKET socket = INVALID_SOCKET;
  std::uint16_t port = 0;

  explicit Listener(int family) {
    sockaddr_storage address{};
    int length = 0;
    if (family == AF_INET) {
      auto* v4 = reinterpret_cast<sockaddr_in*>(&address);
      v4->sin_family = AF_INET;
      v4->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      length = sizeof *v4;
    } else {
      auto* v6 = reinterpret_cast<sockaddr_in6*>(&address);
      v6->sin6_family = AF_INET6;
      v6->sin6_addr = in6addr_loopback;
      length = sizeof *v6;
    }
    socket = ::socket(family, SOCK_STREAM, IPPROTO_TCP);
    if (socket == INVALID_SOCKET || bind(socket, reinterpret_cast<sockaddr*>(&address), length) ||
        listen(socket, 1) || getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length))
      return;
    port = ntohs(family == AF_INET ? reinterpret_cast<sockaddr_in*>(&address)->sin_port
                                   : reinterpret_cast<sockaddr_in6*>(&address)->sin6_port);
  }
  ~Listener() {
    if (socket != INVALID_SOCKET) closesocket(socket);
  }
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;
};

}  // namespace tallyra::netviews::test
