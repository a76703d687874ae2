/*
 * Implements the queue through which worker threads hand calls to the UI thread. Each Item is
 * shared by the queue and the thread that queued it, so Invoke can still read its state and error
 * after RunPending has popped it. All state changes happen under mutex_ and are announced on
 * changed_.
 */
#include "common/platform/HandOffQueue.h"

#include <chrono>
#include <exception>

namespace tallyra {

struct HandOffQueue::Item {
  enum class State { Queued, Running, Done, Cancelled };
  std::function<void()> call;
  State state = State::Queued;
  std::exception_ptr error;
};

HandOffQueue::HandOffQueue(std::function<void()> wake)
    : wake_(std::move(wake)), uiThread_(std::this_thread::get_id()) {}

// Marking queued calls Cancelled wakes each waiting Invoke, which then returns false.
HandOffQueue::~HandOffQueue() {
  std::lock_guard lock(mutex_);
  for (auto& item : queue_) item->state = Item::State::Cancelled;
  changed_.notify_all();
}

bool HandOffQueue::Invoke(std::function<void()> call, std::stop_token stop) {
  // Running the call directly avoids waiting for a RunPending that only this thread could do.
  if (OnUiThread()) {
    call();
    return true;
  }
  auto item = std::make_shared<Item>();
  item->call = std::move(call);
  std::unique_lock lock(mutex_);
  if (stop.stop_requested()) return false;
  queue_.push_back(item);
  lock.unlock();
  wake_();
  lock.lock();

  auto finished = [&] {
    return item->state == Item::State::Done || item->state == Item::State::Cancelled;
  };
  // Waits in short slices rather than on the stop token's wake-up alone: with
  // MinGW's threads a worker was seen to miss it and never return.
  while (!finished()) {
    // Once running on the UI thread the call finishes regardless of a stop.
    if (stop.stop_requested() && item->state == Item::State::Queued) {
      item->state = Item::State::Cancelled;
      return false;
    }
    changed_.wait_for(lock, std::chrono::milliseconds(10));
  }
  if (item->state == Item::State::Cancelled) return false;
  // The call's exception is rethrown on the invoking thread.
  if (item->error) std::rethrow_exception(item->error);
  return true;
}

void HandOffQueue::Post(std::function<void()> call) {
  auto item = std::make_shared<Item>();
  item->call = std::move(call);
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(item));
  }
  wake_();
}

int HandOffQueue::RunPending() {
  int ran = 0;
  std::unique_lock lock(mutex_);
  while (!queue_.empty()) {
    auto item = std::move(queue_.front());
    queue_.pop_front();
    // Items that a stopped Invoke cancelled stay in the deque; here they are dropped without
    // running or being counted.
    if (item->state != Item::State::Queued) continue;
    item->state = Item::State::Running;
    // The lock is released during the call so the call can Post or Invoke. Calls it posts join the
    // deque and run before this loop ends.
    lock.unlock();
    try {
      item->call();
    } catch (...) {
      item->error = std::current_exception();
    }
    ++ran;
    lock.lock();
    item->state = Item::State::Done;
    changed_.notify_all();
  }
  return ran;
}

}  // namespace tallyra
