#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "common/platform/UiThread.h"

namespace tallyra {

// The portable half of every UiThread: a queue of calls that the UI thread
// drains with RunPending() after `wake` told it there is work.
class HandOffQueue : public UiThread {
 public:
  // Construct on the UI thread. `wake` may be called from any thread.
  explicit HandOffQueue(std::function<void()> wake);
  ~HandOffQueue() override;

  bool Invoke(std::function<void()> call, std::stop_token stop = {}) override;
  void Post(std::function<void()> call) override;
  // Runs every call queued so far; on the UI thread only. Returns how many ran.
  int RunPending();
  bool OnUiThread() const { return std::this_thread::get_id() == uiThread_; }

 private:
  struct Item;
  std::function<void()> wake_;
  std::thread::id uiThread_;
  std::mutex mutex_;
  std::condition_variable_any changed_;
  std::deque<std::shared_ptr<Item>> queue_;
};

}  // namespace tallyra
