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
  // Queues `call` for the UI thread's message loop and returns at once,
  // even on the UI thread itself. Calls still queued when the hand-off ends
  // never run; what a call throws is dropped.
  virtual void Post(std::function<void()> call) = 0;
};

}  // namespace tallyra
