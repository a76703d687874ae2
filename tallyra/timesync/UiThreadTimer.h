#pragma once
// A SyncTimer on a thread of its own that hands each expiry to the UI
// thread. Start and Stop are called on the UI thread; an expiry that was
// replaced or stopped before the UI thread ran it does nothing.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "common/platform/UiThread.h"
#include "tallyra/timesync/SyncTimer.h"

namespace tallyra::timesync {

class UiThreadTimer final : public SyncTimer {
 public:
  explicit UiThreadTimer(UiThread& uiThread);
  ~UiThreadTimer() override;

  void Start(std::chrono::milliseconds delay, std::function<void()> onExpiry) override;
  void Stop() override;

 private:
  void Run(std::stop_token stop);
  void Expire(unsigned generation);

  UiThread& uiThread_;
  std::mutex mutex_;
  // Plain waits on our own flag: MinGW's threads were seen to miss a stop
  // token's wake-up, which left the destructor joining for ever.
  std::condition_variable changed_;
  bool stopping_ = false;
  std::optional<std::chrono::steady_clock::time_point> deadline_;
  std::function<void()> onExpiry_;
  unsigned generation_ = 0;
  std::jthread thread_;  // last: started once the rest exists
};

}  // namespace tallyra::timesync
