/*
 * Fakes that record calls and touch no network, timer or clock. The socket keeps each sent
 * datagram and the events sink until Close. The clock setter stores each requested time and
 * returns a preset result. The timer holds the last callback until the test calls Expire, and the
 * log keeps its lines. Tests drive the session by calling events->OnConnected or OnDatagram and
 * Expire themselves.
 */
#pragma once
// Recording fakes of the clock sync's ports: the test plays the socket's
// events and the timer's expiry by hand.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tallyra/timesync/ClockSetter.h"
#include "tallyra/timesync/SyncLog.h"
#include "tallyra/timesync/SyncTimer.h"
#include "tallyra/timesync/UdpSocket.h"

namespace tallyra::timesync::fakes {

class FakeUdpSocket : public UdpSocket {
 public:
  void Open(const std::string& host, std::uint16_t port, UdpSocketEvents& events) override {
    this->host = host;
    this->port = port;
    this->events = &events;
    open = true;
    // Counting opens lets a test see that a new Start reopened the socket.
    ++opens;
  }
  int Send(std::span<const std::uint8_t> data) override {
    sent.emplace_back(data.begin(), data.end());
    // A nonzero sendError makes every Send fail with that code, though the datagram is still
    // recorded.
    return sendError;
  }
  void Close() override {
    open = false;
    // Clearing events shows the test that the session let go of the socket.
    events = nullptr;
  }

  std::string host;
  std::uint16_t port = 0;
  UdpSocketEvents* events = nullptr;
  bool open = false;
  int opens = 0;
  int sendError = 0;
  std::vector<std::vector<std::uint8_t>> sent;
};

class FakeClockSetter : public ClockSetter {
 public:
  ClockSetResult SetUtc(LocalDateTime utc) override {
    calls.push_back(utc);
    return result;
  }
  // The default result is success; tests set NotPermitted or Failed here.
  ClockSetResult result{ClockSetOutcome::Set, 0};
  std::vector<LocalDateTime> calls;
};

class FakeSyncTimer : public SyncTimer {
 public:
  void Start(std::chrono::milliseconds delay, std::function<void()> onExpiry) override {
    this->delay = delay;
    // A new Start replaces any pending callback, as a real one-shot timer does.
    pending = std::move(onExpiry);
  }
  void Stop() override { pending = nullptr; }
  // Runs the pending expiry, as the timer would.
  void Expire() {
    // The callback is cleared before it runs, so a callback that restarts the timer leaves its new
    // callback pending.
    auto run = std::exchange(pending, nullptr);
    if (run) run();
  }
  std::chrono::milliseconds delay{0};
  std::function<void()> pending;
};

class RecordingSyncLog : public SyncLog {
 public:
  void Add(std::string_view line) override { lines.emplace_back(line); }
  std::vector<std::string> lines;
};

}  // namespace tallyra::timesync::fakes
