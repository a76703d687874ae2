#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace tallyra {

// A worker thread's pause that its owner cuts short from any thread. A plain
// mutex and condition variable on purpose: waiting on a stop token registers
// a stop callback, and with MinGW's GCC 12 runtime a stop request racing
// that callback's removal was seen to block for ever (a hung join at exit).
class InterruptibleWait {
 public:
  // Waits `duration` unless woken or interrupted; false once Interrupt() was
  // called.
  template <typename Rep, typename Period>
  bool WaitFor(std::chrono::duration<Rep, Period> duration) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, duration, [this] { return interrupted_ || woken_; });
    woken_ = false;
    return !interrupted_;
  }
  // Waits until woken or interrupted; false once Interrupt() was called.
  bool WaitForWake() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return interrupted_ || woken_; });
    woken_ = false;
    return !interrupted_;
  }
  void WaitForInterrupt() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return interrupted_; });
  }
  // Ends the current wait early, or the next one when none is running.
  void Wake() {
    {
      std::lock_guard lock(mutex_);
      woken_ = true;
    }
    changed_.notify_all();
  }
  void Interrupt() {
    {
      std::lock_guard lock(mutex_);
      interrupted_ = true;
    }
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool interrupted_ = false;
  bool woken_ = false;
};

}  // namespace tallyra
