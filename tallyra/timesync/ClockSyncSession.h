#pragma once
// One SNTP exchange with the time server that sets the PC clock: open the
// socket, send the request, believe only a reply that passes every check,
// set the clock by the offset of the four timestamps. Every step goes to the
// log. Runs on the user-interface thread.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "common/platform/Clock.h"
#include "tallyra/timesync/ClockSetter.h"
#include "tallyra/timesync/SyncLog.h"
#include "tallyra/timesync/SyncTimer.h"
#include "tallyra/timesync/UdpSocket.h"

namespace tallyra::timesync {

inline constexpr std::uint16_t kNtpPort = 123;
inline constexpr std::chrono::milliseconds kReplyTimeout{5000};

struct SyncPorts {
  UdpSocket& socket;
  ClockSetter& clockSetter;
  SyncTimer& timer;
  const Clock& clock;
  const RegionalSettings& regional;
  SyncLog& log;
  // Fresh unpredictable 64-bit values for the request cookies.
  std::function<std::uint64_t()> random;
};

class ClockSyncSession final : private UdpSocketEvents {
 public:
  explicit ClockSyncSession(SyncPorts ports, std::uint16_t serverPort = kNtpPort);
  ~ClockSyncSession() override;
  ClockSyncSession(const ClockSyncSession&) = delete;
  ClockSyncSession& operator=(const ClockSyncSession&) = delete;

  // Starts an exchange with `server`, abandoning one under way.
  void Start(const std::string& server);
  bool Busy() const { return state_ != State::Idle; }

 private:
  enum class State { Idle, Connecting, AwaitingReply };

  void OnConnected(const std::string& address) override;
  void OnDatagram(std::span<const std::uint8_t> data, const UdpEndpoint& from) override;
  void OnSocketError(int code) override;
  void OnTimeout();

  bool SendRequest();
  void Evaluate(std::span<const std::uint8_t> data, const UdpEndpoint& from);
  void SetClockBy(double offsetSeconds);
  void End();
  double NtpNow() const;

  SyncPorts ports_;
  std::uint16_t serverPort_;
  State state_ = State::Idle;
  std::string server_;
  std::string serverAddress_;
  std::uint64_t cookie_ = 0;
  double sentAt_ = 0;  // T1, NTP seconds
  bool retried_ = false;
};

}  // namespace tallyra::timesync
