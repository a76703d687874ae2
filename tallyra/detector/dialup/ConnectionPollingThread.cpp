/*
 * Runs the given cycle on its own jthread. After a cycle that polled, it pauses period + 10 ms;
 * after one that did not, it pauses until woken. StopAndWait interrupts the pause before it
 * requests the stop and joins, so the join does not wait out a pause.
 */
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
    const bool polled = cycle_(stop);
    const bool going = polled ? pause_.WaitFor(std::chrono::milliseconds(period_.load() + 10))
                              : pause_.WaitForWake();
    if (!going) break;
  }
}

}  // namespace tallyra::detector::dialup
