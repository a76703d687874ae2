#include "tests/win32/timesync/LoopbackSntpServer.h"

#include <winsock2.h>

#include <algorithm>
#include <array>
#include <chrono>

#include "common/win32/Win32Clock.h"
#include "tallyra/timesync/NtpTimestamp.h"

namespace tallyra::timesync::test {
namespace {

SOCKET LoopbackUdpSocket(std::uint16_t* port) {
  const std::uint16_t wanted = *port;
  SOCKET s = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(wanted);
  int length = sizeof address;
  if (bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    *port = 0;
    return s;
  }
  getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  *port = ntohs(address.sin_port);
  return s;
}

}  // namespace

LoopbackSntpServer::LoopbackSntpServer(ServerManner manner, double ahead, std::uint16_t port)
    : manner_(manner), ahead_(ahead), port_(port) {
  std::uint16_t otherPort = 0;
  socket_ = LoopbackUdpSocket(&port_);
  otherSocket_ = LoopbackUdpSocket(&otherPort);
  // The thread starts last, after both sockets exist, because Serve uses socket_ at once.
  thread_ = std::jthread([this](std::stop_token stop) { Serve(stop); });
}

LoopbackSntpServer::~LoopbackSntpServer() {
  thread_.request_stop();
  thread_.join();
  closesocket(socket_);
  closesocket(otherSocket_);
}

void LoopbackSntpServer::Serve(std::stop_token stop) {
  std::array<std::uint8_t, 512> request;
  while (!stop.stop_requested()) {
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(socket_, &readable);
    timeval poll{0, 50'000};
    // A 50 ms timeout lets the loop recheck the stop token at least that often; a timeout or an
    // error just goes round again.
    if (select(0, &readable, nullptr, nullptr, &poll) <= 0) continue;
    sockaddr_in client{};
    int clientLength = sizeof client;
    const int received =
        recvfrom(socket_, reinterpret_cast<char*>(request.data()), int(request.size()), 0,
                 reinterpret_cast<sockaddr*>(&client), &clientLength);
    // 48 bytes is the fixed SNTP header; shorter datagrams are neither counted nor answered.
    if (received < 48) continue;
    ++requests_;
    if (manner_ == ServerManner::Never) continue;
    if (manner_ == ServerManner::Late) {
      // Late waits 60 × 100 ms = 6 s in slices, so a stop request ends the wait within about 100
      // ms.
      for (int i = 0; i < 60 && !stop.stop_requested(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    Answer(request.data(), &client, clientLength);
  }
}

void LoopbackSntpServer::Answer(const std::uint8_t* request, const void* client, int clientLength) {
  // ahead_ is in seconds and AddDays takes days, e.g. -2.5 s becomes -2.5 / 86400 ≈ -0.0000289
  // days.
  const auto now = tallyra::win32::Win32Clock().UtcNow().AddDays(ahead_ / 86400.0);
  const auto stamp = ToNtpTimestamp(now);
  std::array<std::uint8_t, 48> reply{};
  reply[0] = 0x24;  // leap 0, version 4, server
  reply[1] = 1;
  // Request bytes 40–47 are the client's transmit timestamp; echoing them at 24–31 lets the client
  // match the reply to its request.
  std::copy(request + 40, request + 48, reply.begin() + 24);  // originate = client's transmit
  // Receive (32–39) and transmit (40–47) get the same stamp, so the server appears to answer
  // instantly.
  WriteNtpTimestamp(stamp, std::span<std::uint8_t, 8>(reply.data() + 32, 8));
  WriteNtpTimestamp(stamp, std::span<std::uint8_t, 8>(reply.data() + 40, 8));
  int length = 48;
  SOCKET from = socket_;
  switch (manner_) {
    case ServerManner::FromOtherPort:
      from = otherSocket_;
      break;
    case ServerManner::WrongOriginate:
      // Flips one bit in the last byte of the originate timestamp, so it no longer matches the
      // client's transmit time.
      reply[31] ^= 1;
      break;
    case ServerManner::KissOfDeath:
      // First byte 0xE4 means leap 3, version 4, mode 4; stratum 0 with "RATE" as the reference id
      // in bytes 12–15 makes a kiss-o'-death reply.
      reply[0] = 0xE4, reply[1] = 0;
      std::copy_n("RATE", 4, reply.begin() + 12);
      break;
    case ServerManner::Leap3:
      // Same first byte as the kiss-o'-death reply, but stratum stays 1, so only the leap
      // indicator is off.
      reply[0] = 0xE4;
      break;
    case ServerManner::Mode3:
      // Mode 3 is the client mode, not the server's 4.
      reply[0] = 0x23;
      break;
    case ServerManner::Short47:
      length = 47;
      break;
    case ServerManner::ZeroTransmit:
      // Zeroes the transmit timestamp, bytes 40–47.
      std::fill(reply.begin() + 40, reply.end(), 0);
      break;
    default:
      break;
  }
  sendto(from, reinterpret_cast<const char*>(reply.data()), length, 0,
         static_cast<const sockaddr*>(client), clientLength);
}

}  // namespace tallyra::timesync::test
