#pragma once
// The clock sync's UDP socket over Winsock. A worker thread resolves the
// host and receives; every event is handed to the UI thread. The socket is
// not connected, so datagrams from any sender reach the session's checks.
// Close() may be called from within an event; Open() and the destructor
// are not (they wait for earlier workers to end).

#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/platform/UiThread.h"
#include "tallyra/timesync/UdpSocket.h"

namespace tallyra::timesync::win32 {

class Win32UdpSocket final : public UdpSocket {
 public:
  // Winsock must be started for the socket's life.
  explicit Win32UdpSocket(UiThread& uiThread);
  ~Win32UdpSocket() override;

  void Open(const std::string& host, std::uint16_t port, UdpSocketEvents& events) override;
  [[nodiscard]] int Send(std::span<const std::uint8_t> data) override;
  void Close() override;

 private:
  void Run(std::stop_token stop, std::string host, std::uint16_t port, UdpSocketEvents& events);
  // Hands `call` to the UI thread unless this socket was closed meanwhile.
  template <typename Call>
  void Report(std::stop_token stop, Call call);

  UiThread& uiThread_;
  std::mutex mutex_;
  std::uintptr_t socket_;  // SOCKET; INVALID_SOCKET when there is none
  std::string peer_;       // sockaddr_in of the resolved server
  std::jthread worker_;
  std::vector<std::jthread> retired_;  // stopped, ending by themselves
};

}  // namespace tallyra::timesync::win32
