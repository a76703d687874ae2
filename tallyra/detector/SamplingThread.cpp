/*
 * Runs sampling cycles on a jthread with a pause between them, ending on a stop or a failed
 * hand-off.
 */
#include "tallyra/detector/SamplingThread.h"

#include <chrono>

namespace tallyra::detector {

SamplingThread::SamplingThread(SamplingPorts ports, std::uint16_t period)
    : ports_(std::move(ports)),
      period_(period),
      thread_([this](std::stop_token stop) { Run(stop); }) {}

SamplingThread::~SamplingThread() {
  RequestStop();
  if (thread_.joinable()) thread_.join();
}

void SamplingThread::Run(std::stop_token stop) {
  // A copy pointed at this thread's own flag, which InEvent reads.
  SamplingPorts ports = ports_;
  ports.inEvent = &inEvent_;
  SamplingCycle cycle(std::move(ports));
  while (!stop.stop_requested()) {
    if (!cycle.Run(stop)) break;
    if (!pause_.WaitFor(std::chrono::milliseconds(period_.load()))) break;
  }
}

}  // namespace tallyra::detector
