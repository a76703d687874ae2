#include "tallyra/detector/dialup/ConnectionPollingThread.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace tallyra::dialup {

TRASConnectionMonitorThread::TRASConnectionMonitorThread(std::uint16_t refreshRate, Cycle cycle)
    : refreshRate_(refreshRate),
      cycle_(std::move(cycle)),
      thread_([this](std::stop_token stop) { Run(stop); }) {}

void TRASConnectionMonitorThread::StopAndWait() {
  thread_.request_stop();
  if (thread_.joinable()) thread_.join();
}

void TRASConnectionMonitorThread::Run(std::stop_token stop) {
  std::mutex mutex;
  std::condition_variable_any wake;
  while (!stop.stop_requested()) {
    cycle_(*this, stop);
    std::unique_lock lock(mutex);
    wake.wait_for(lock, stop, std::chrono::milliseconds(refreshRate_.load() + 10),
                  [] { return false; });
  }
}

}  // namespace tallyra::dialup
