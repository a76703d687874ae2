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
  // The limit only ends a test that fails: a minute, since under
  // ThreadSanitizer on a loaded machine a worker's share of a test (such as
  // an export of 20 000 rows) took over 10 s.
  bool PumpUntil(const std::function<bool()>& done,
                 std::chrono::milliseconds limit = std::chrono::seconds(60));
  int Pump() { return RunPending(); }

 private:
  std::atomic<int> pending_{0};
};

}  // namespace tallyra::fakes
