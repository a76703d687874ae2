#include "tallyra/detector/dialup/ConnectionPollingThread.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace tallyra::detector::dialup {

ConnectionPollingThread::ConnectionPollingThread(std::uint16_t period, Cycle cycle)
    : period_(period),
      cycle_(std::move(cycle)),
      thread_([this](std::stop_token stop) { Run(stop); }) {}

void ConnectionPollingThread::StopAndWait() {
  thread_.request_stop();
  if (thread_.joinable()) thread_.join();
}

void ConnectionPollingThread::Run(std::stop_token stop) {
  std::mutex mutex;
  std::condition_variable_any wake;
  while (!stop.stop_requested()) {
    cycle_(*this, stop);
    std::unique_lock lock(mutex);
    wake.wait_for(lock, stop, std::chrono::milliseconds(period_.load() + 10), [] { return false; });
  }
}

}  // namespace tallyra::detector::dialup
