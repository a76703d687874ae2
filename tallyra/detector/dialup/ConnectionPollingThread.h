#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <stop_token>
#include <thread>

namespace tallyra::dialup {

// The polling thread: runs one cycle, pauses the refresh rate + 10 ms, and
// again, until asked to stop.
class TRASConnectionMonitorThread {
 public:
  using Cycle = std::function<void(const TRASConnectionMonitorThread&, std::stop_token)>;

  TRASConnectionMonitorThread(std::uint16_t refreshRate, Cycle cycle);
  ~TRASConnectionMonitorThread() = default;  // the jthread asks to stop and joins
  TRASConnectionMonitorThread(const TRASConnectionMonitorThread&) = delete;
  TRASConnectionMonitorThread& operator=(const TRASConnectionMonitorThread&) = delete;

  void SetRefreshRate(std::uint16_t rate) { refreshRate_.store(rate); }
  void StopAndWait();

 private:
  void Run(std::stop_token stop);

  std::atomic<std::uint16_t> refreshRate_;
  Cycle cycle_;
  std::jthread thread_;
};

}  // namespace tallyra::dialup
