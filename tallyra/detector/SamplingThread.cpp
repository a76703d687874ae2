#include "tallyra/detector/SamplingThread.h"

#include <chrono>

#include "tallyra/detector/SamplingCycle.h"

namespace tallyra {

TConnectionMonitorThread::TConnectionMonitorThread(TINetDetector& owner, std::uint16_t interval,
                                                   AlarmCheck alarmCheck)
    : owner_(owner),
      interval_(interval),
      thread_([this, check = std::move(alarmCheck)](std::stop_token stop) { Run(stop, check); }) {}

TConnectionMonitorThread::~TConnectionMonitorThread() {
  thread_.request_stop();
  if (thread_.joinable()) thread_.join();
}

void TConnectionMonitorThread::Run(std::stop_token stop, AlarmCheck alarmCheck) {
  SamplingCycle cycle(owner_, this, std::move(alarmCheck));
  while (!stop.stop_requested()) {
    if (!cycle.Run(stop)) break;
    std::unique_lock lock(pauseMutex_);
    pause_.wait_for(lock, stop, std::chrono::milliseconds(interval_.load()), [] { return false; });
  }
}

}  // namespace tallyra
