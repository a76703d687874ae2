/*
 * Each Open starts a worker thread that resolves the host (IPv4 only), creates the socket,
 * publishes it and the peer under the mutex for Send, reports OnConnected, then polls with select
 * every 100 ms until stopped. Events reach the UI thread through Report, which drops them once the
 * worker's stop has been requested. Close only withdraws the socket from Send and requests stop,
 * moving the worker into retired_. The worker closes its own socket on exit, and retired workers
 * are joined when the next Open or the destructor clears the list.
 */
#include "tallyra/timesync/win32/Win32UdpSocket.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <array>
#include <cstring>
#include <vector>

namespace tallyra::timesync::win32 {
namespace {

constexpr DWORD kReceivePollMs = 100;

std::string NumericAddress(const sockaddr_in& address) {
  char text[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
  return text;
}

}  // namespace

Win32UdpSocket::Win32UdpSocket(UiThread& uiThread) : uiThread_(uiThread), socket_(INVALID_SOCKET) {}

Win32UdpSocket::~Win32UdpSocket() {
  Close();
  // Clearing the list joins each stopped worker; the 100 ms poll bounds how long a worker takes to
  // notice its stop.
  retired_.clear();
}

void Win32UdpSocket::Open(const std::string& host, std::uint16_t port, UdpSocketEvents& events) {
  Close();
  // Workers stopped by earlier Close calls are joined before the next one starts.
  retired_.clear();
  // host and port are copied into the thread, but events is held by reference for as long as the
  // worker reports.
  worker_ = std::jthread(
      [this, host, port, &events](std::stop_token stop) { Run(stop, host, port, events); });
}

template <typename Call>
void Win32UdpSocket::Report(std::stop_token stop, Call call) {
  uiThread_.Invoke(
      [stop, call = std::move(call)] {
        // Close() on the UI thread may have come first.
        if (!stop.stop_requested()) call();
      },
      stop);
}

void Win32UdpSocket::Run(std::stop_token stop, std::string host, std::uint16_t port,
                         UdpSocketEvents& events) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_DGRAM;
  hints.ai_protocol = IPPROTO_UDP;
  addrinfo* found = nullptr;
  // A failed resolve reports getaddrinfo's own error code, not a WSA code.
  if (int error = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
      error != 0) {
    Report(stop, [&events, error] { events.OnSocketError(error); });
    return;
  }
  sockaddr_in peer{};
  // Only the first result is used; with AF_INET hints it is a sockaddr_in.
  std::memcpy(&peer, found->ai_addr, sizeof peer);
  freeaddrinfo(found);

  SOCKET s = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
  if (s == INVALID_SOCKET) {
    const int error = WSAGetLastError();
    Report(stop, [&events, error] { events.OnSocketError(error); });
    return;
  }
  {
    std::lock_guard lock(mutex_);
    // The socket and peer are published together under the mutex, so Send on the UI thread sees
    // both or neither.
    socket_ = s;
    peer_.assign(reinterpret_cast<const char*>(&peer), sizeof peer);
  }
  // The worker owns the socket: once Close() let go of it, it is closed here.
  struct Releaser {
    Win32UdpSocket& owner;
    SOCKET s;
    ~Releaser() {
      {
        std::lock_guard lock(owner.mutex_);
        // socket_ is reset only if it still holds this worker's socket, so a newer worker's socket
        // is left alone.
        if (owner.socket_ == s) owner.socket_ = INVALID_SOCKET;
      }
      closesocket(s);
    }
  } releaser{*this, s};
  const std::string address = NumericAddress(peer);
  // OnConnected is reported only after the socket is published, so a Send made from within it
  // finds the socket.
  Report(stop, [&events, address] { events.OnConnected(address); });

  std::array<std::uint8_t, 1024> buffer;
  while (!stop.stop_requested()) {
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(s, &readable);
    // The 100 ms poll bounds how long a stop request waits to be noticed.
    timeval poll{0, static_cast<long>(kReceivePollMs * 1000)};
    const int ready = select(0, &readable, nullptr, nullptr, &poll);
    if (ready == 0) continue;
    sockaddr_in from{};
    int fromLength = sizeof from;
    // A failed select is treated as SOCKET_ERROR too, so its error takes the same path as a failed
    // receive.
    const int received =
        ready < 0 ? SOCKET_ERROR
                  : recvfrom(s, reinterpret_cast<char*>(buffer.data()), int(buffer.size()), 0,
                             reinterpret_cast<sockaddr*>(&from), &fromLength);
    if (received == SOCKET_ERROR) {
      const int error = WSAGetLastError();
      // An ICMP "port unreachable" for an earlier send; the timeout deals with it.
      if (error == WSAECONNRESET || error == WSAEMSGSIZE) continue;
      Report(stop, [&events, error] { events.OnSocketError(error); });
      return;
    }
    // The datagram is copied out of the reused buffer because the UI thread handles it later.
    std::vector<std::uint8_t> datagram(buffer.begin(), buffer.begin() + received);
    UdpEndpoint sender{NumericAddress(from), ntohs(from.sin_port)};
    Report(stop, [&events, datagram = std::move(datagram), sender = std::move(sender)] {
      events.OnDatagram(datagram, sender);
    });
  }
}

int Win32UdpSocket::Send(std::span<const std::uint8_t> data) {
  std::lock_guard lock(mutex_);
  // After Close, or before the worker has published the socket, Send fails with WSAENOTSOCK.
  if (socket_ == INVALID_SOCKET) return WSAENOTSOCK;
  const int sent =
      sendto(static_cast<SOCKET>(socket_), reinterpret_cast<const char*>(data.data()),
             static_cast<int>(data.size()), 0, reinterpret_cast<const sockaddr*>(peer_.data()),
             static_cast<int>(peer_.size()));
  return sent == SOCKET_ERROR ? WSAGetLastError() : 0;
}

void Win32UdpSocket::Close() {
  {
    std::lock_guard lock(mutex_);
    // The socket is withdrawn before the stop, so Send stops using it at once; the worker still
    // owns and closes the handle.
    socket_ = INVALID_SOCKET;
    peer_.clear();
  }
  // No join here: the worker may be waiting in Invoke for the very event
  // that calls Close(). Stopped, it reports nothing more and ends itself.
  if (worker_.joinable()) {
    worker_.request_stop();
    retired_.push_back(std::move(worker_));
  }
}

}  // namespace tallyra::timesync::win32
