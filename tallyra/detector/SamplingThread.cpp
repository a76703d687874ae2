#include "tallyra/detector/SamplingThread.h"

#include <chrono>

#include "tallyra/detector/SamplingCycle.h"

namespace tallyra::detector {

SamplingThread::SamplingThread(NetworkDetector& owner, std::uint16_t period, AlarmCheck alarmCheck)
    : owner_(owner),
      period_(period),
      thread_([this, check = std::move(alarmCheck)](std::stop_token stop) { Run(stop, check); }) {}

SamplingThread::~SamplingThread() {
  RequestStop();
  if (thread_.joinable()) thread_.join();
}

void SamplingThread::Run(std::stop_token stop, AlarmCheck alarmCheck) {
  SamplingCycle cycle(owner_, this, std::move(alarmCheck));
  while (!stop.stop_requested()) {
    if (!cycle.Run(stop)) break;
    if (!pause_.WaitFor(std::chrono::milliseconds(period_.load()))) break;
  }
}

}  // namespace tallyra::detector
