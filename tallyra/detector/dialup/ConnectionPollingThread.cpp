#include "tallyra/detector/dialup/ConnectionPollingThread.h"

#include <chrono>

namespace tallyra::detector::dialup {

ConnectionPollingThread::ConnectionPollingThread(std::uint16_t period, Cycle cycle)
    : period_(period),
      cycle_(std::move(cycle)),
      thread_([this](std::stop_token stop) { Run(stop); }) {}

void ConnectionPollingThread::StopAndWait() {
  pause_.Interrupt();
  thread_.request_stop();
  if (thread_.joinable()) thread_.join();
}

void ConnectionPollingThread::Run(std::stop_token stop) {
  while (!stop.stop_requested()) {
    cycle_(*this, stop);
    if (!pause_.WaitFor(std::chrono::milliseconds(period_.load() + 10))) break;
  }
}

}  // namespace tallyra::detector::dialup
