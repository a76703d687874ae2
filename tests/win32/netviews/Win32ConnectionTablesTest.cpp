#include "tallyra/netviews/win32/Win32ConnectionTables.h"

#include <gtest/gtest.h>

// clang-format off
#include <winsock2.h>
#include <ws2tcpip.h>
// clang-format on

#include <algorithm>
#include <cstring>

#include "tallyra/netviews/ConnectionRows.h"

namespace tallyra::netviews {
namespace {

struct Winsock {
  Winsock() { WSAStartup(MAKEWORD(2, 2), &data); }
  ~Winsock() { WSACleanup(); }
  WSADATA data{};
};

// A TCP socket listening on the loopback address of `family`, at a port the
// system chose.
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
};

TEST(Win32ConnectionTables, ListsLoopbackListenersOfBothFamilies) {
  Winsock winsock;
  Listener v4(AF_INET), v6(AF_INET6);
  ASSERT_NE(v4.port, 0);
  ASSERT_NE(v6.port, 0);

  win32::Win32ConnectionTables tables;
  std::vector<ConnectionRow> rows = ReadConnectionRows(tables);
  auto listed = [&](const char* address, std::uint16_t port) {
    return std::any_of(rows.begin(), rows.end(), [&](const ConnectionRow& row) {
      return row.texts.localAddress == address && row.texts.localPort == std::to_string(port) &&
             row.texts.state == "监听" && row.texts.remoteAddress == "...";
    });
  };
  EXPECT_TRUE(listed("127.  0.  0.  1", v4.port));
  EXPECT_TRUE(listed("::1", v6.port));
}

}  // namespace
}  // namespace tallyra::netviews
