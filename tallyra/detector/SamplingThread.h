#pragma once
// The detector's sampling thread: a cycle, then a pause of Period ms.

#include <atomic>
#include <cstdint>
#include <thread>

#include "common/platform/InterruptibleWait.h"
#include "tallyra/detector/SamplingCycle.h"

namespace tallyra::detector {

class SamplingThread {
 public:
  // `ports.inEvent` is this thread's own.
  SamplingThread(SamplingPorts ports, std::uint16_t period);
  // Stops and joins. The UI thread must not be running this thread's event.
  ~SamplingThread();

  // Takes effect at the next pause.
  void SetPeriod(std::uint16_t ms) { period_ = ms; }
  std::uint16_t Period() const { return period_; }
  // Ends the pause at once and abandons a hand-off the UI has not taken.
  void RequestStop() {
    pause_.Interrupt();
    thread_.request_stop();
  }
  // UI thread: whether one of this thread's events is running right now.
  bool InEvent() const { return inEvent_; }

 private:
  void Run(std::stop_token stop);

  bool inEvent_ = false;
  SamplingPorts ports_;
  std::atomic<std::uint16_t> period_;
  InterruptibleWait pause_;
  std::jthread thread_;  // last: starts once the rest is built
};

}  // namespace tallyra::detector
