#pragma once
// The detector's sampling thread: a cycle, then a pause of Interval ms.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "tallyra/detector/NetworkDetector.h"

namespace tallyra {

class TConnectionMonitorThread {
 public:
  TConnectionMonitorThread(TINetDetector& owner, std::uint16_t interval, AlarmCheck alarmCheck);
  // Stops and joins. The UI thread must not be running this thread's event.
  ~TConnectionMonitorThread();

  // Takes effect at the next pause.
  void SetInterval(std::uint16_t ms) { interval_ = ms; }
  std::uint16_t Interval() const { return interval_; }
  // Ends the pause at once and abandons a hand-off the UI has not taken.
  void RequestStop() { thread_.request_stop(); }
  // UI thread: whether one of this thread's events is running right now.
  bool InEvent() const { return inEvent_; }

 private:
  friend class SamplingCycle;
  void Run(std::stop_token stop, AlarmCheck alarmCheck);

  TINetDetector& owner_;
  std::atomic<std::uint16_t> interval_;
  bool inEvent_ = false;
  std::mutex pauseMutex_;
  std::condition_variable_any pause_;
  std::jthread thread_;  // last: starts once the rest is built
};

}  // namespace tallyra
