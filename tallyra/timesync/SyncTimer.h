#pragma once

#include <chrono>
#include <functional>

namespace tallyra::timesync {

// A one-shot timer whose expiry runs on the user-interface thread.
class SyncTimer {
 public:
  virtual ~SyncTimer() = default;
  // Replaces any pending expiry.
  virtual void Start(std::chrono::milliseconds delay, std::function<void()> onExpiry) = 0;
  virtual void Stop() = 0;
};

}  // namespace tallyra::timesync
