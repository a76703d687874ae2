/*
 * Test helpers that own Winsock sockets through unique_ptr and open a loopback TCP listener, with
 * a client that can connect to it. A listener whose setup failed holds a null socket and port 0,
 * so callers assert on socket before using it. Winsock must already be started, as the tests do
 * with a WinsockSession.
 */
#pragma once

#include <winsock2.h>

#include <memory>

namespace tallyra::detector::test {

// SOCKET is an integer handle, so it is held in a heap cell to fit unique_ptr; the deleter closes
// the socket and then frees that cell.
struct SocketCloser {
  void operator()(SOCKET* s) const {
    closesocket(*s);
    delete s;
  }
};
using UniqueSocket = std::unique_ptr<SOCKET, SocketCloser>;

// INVALID_SOCKET becomes null, so a plain truth test tells whether the socket exists.
inline UniqueSocket OwnSocket(SOCKET s) {
  return s == INVALID_SOCKET ? nullptr : UniqueSocket(new SOCKET(s));
}

// A TCP socket listening on 127.0.0.1 at a port the system chose.
struct LoopbackListener {
  UniqueSocket socket = OwnSocket(::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
  u_short port = 0;

  // Binding to port 0 lets the system choose a port, which getsockname then reads back. Any
  // failing step drops the socket and leaves port at 0.
  LoopbackListener() {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int length = sizeof address;
    if (!socket || bind(*socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(*socket, 1) != 0 ||
        getsockname(*socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      socket.reset();
      return;
    }
    port = ntohs(address.sin_port);
  }
  // A client connected to the listener.
  UniqueSocket Connect() const {
    UniqueSocket client = OwnSocket(::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    // Null if the socket cannot be made or connect fails; the backlog of one lets this connection
    // complete without an accept.
    if (!client || connect(*client, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
      return nullptr;
    return client;
  }
};

}  // namespace tallyra::detector::test
