#include "tallyra/detector/dialup/DialRelayThread.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace tallyra::detector::dialup {

DialRelayThread::DialRelayThread() : thread_([this](std::stop_token stop) { Run(stop); }) {}

void DialRelayThread::Run(std::stop_token stop) {
  std::mutex mutex;
  std::condition_variable_any wake;
  std::unique_lock lock(mutex);
  while (!stop.stop_requested()) {
    wake.wait_for(lock, stop, std::chrono::milliseconds(50), [] { return false; });
  }
  active_.store(false);
}

}  // namespace tallyra::detector::dialup
