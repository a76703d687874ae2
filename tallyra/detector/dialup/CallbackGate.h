#pragma once

#include <condition_variable>
#include <mutex>

namespace tallyra::detector::dialup {

// Lets calls from threads the dial-up entries do not own (the system's dial
// callbacks) in until the entries close it; Close() waits for those inside.
class CallbackGate {
 public:
  bool Enter() {
    std::lock_guard lock(mutex_);
    if (closed_) return false;
    ++inside_;
    return true;
  }
  void Leave() {
    std::lock_guard lock(mutex_);
    --inside_;
    left_.notify_all();
  }
  void Close() {
    std::unique_lock lock(mutex_);
    closed_ = true;
    left_.wait(lock, [this] { return inside_ == 0; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable left_;
  bool closed_ = false;
  int inside_ = 0;
};

}  // namespace tallyra::detector::dialup
