#include "common/fakes/FakeUiThread.h"

#include <thread>

namespace tallyra::fakes {

// done() is checked before the deadline, so a condition met late still counts. The loop sleeps 1
// ms only when nothing ran, so it does not spin while a worker is busy.
bool FakeUiThread::PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    if (RunPending() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace tallyra::fakes
