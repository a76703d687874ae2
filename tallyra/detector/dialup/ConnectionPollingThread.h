#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <stop_token>
#include <thread>

#include "common/platform/InterruptibleWait.h"

namespace tallyra::detector::dialup {

// The polling thread: runs one cycle, pauses the period + 10 ms, and
// again, until asked to stop. A cycle that found nothing to poll pauses
// until woken instead.
class ConnectionPollingThread {
 public:
  // Returns whether there was anything to poll.
  using Cycle = std::function<bool(std::stop_token)>;

  ConnectionPollingThread(std::uint16_t period, Cycle cycle);
  ~ConnectionPollingThread() { StopAndWait(); }
  ConnectionPollingThread(const ConnectionPollingThread&) = delete;
  ConnectionPollingThread& operator=(const ConnectionPollingThread&) = delete;

  void SetPeriod(std::uint16_t ms) { period_.store(ms); }
  // Ends the pause at once: there may be something to poll now.
  void Wake() { pause_.Wake(); }
  void StopAndWait();

 private:
  void Run(std::stop_token stop);

  std::atomic<std::uint16_t> period_;
  Cycle cycle_;
  InterruptibleWait pause_;
  std::jthread thread_;
};

}  // namespace tallyra::detector::dialup
