#pragma once

#include <atomic>
#include <chrono>
#include <functional>

#include "common/platform/HandOffQueue.h"

namespace tallyra::fakes {

// The test's own thread plays the UI thread: it runs handed-over calls when
// it pumps.
class FakeUiThread : public HandOffQueue {
 public:
  FakeUiThread() : HandOffQueue([this] { pending_.fetch_add(1); }) {}
  // Runs handed-over calls until `done` holds or the time is up; returns done().
  bool PumpUntil(const std::function<bool()>& done,
                 std::chrono::milliseconds limit = std::chrono::seconds(10));
  int Pump() { return RunPending(); }

 private:
  std::atomic<int> pending_{0};
};

}  // namespace tallyra::fakes
