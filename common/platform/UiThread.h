#pragma once

#include <functional>
#include <stop_token>

namespace tallyra {

// Hands a call from a worker thread to the user-interface thread.
class UiThread {
 public:
  virtual ~UiThread() = default;
  // Runs `call` on the UI thread and returns once it has run (called on the
  // UI thread itself, it runs at once). Calls run in the order handed over.
  // Returns false without running the call when `stop` is requested before
  // the UI thread took it, so joining a worker never waits on the UI thread.
  // An exception thrown by the call is rethrown here.
  virtual bool Invoke(std::function<void()> call, std::stop_token stop = {}) = 0;
};

}  // namespace tallyra
