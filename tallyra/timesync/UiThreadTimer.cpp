/*
 * A one-shot timer. A worker thread sleeps until the deadline, then posts Expire to the UI thread.
 * Start and Stop bump a generation counter under the mutex. Expire runs the callback only if its
 * generation still matches, so an expiry overtaken by a later Start or Stop does nothing.
 */
#include "tallyra/timesync/UiThreadTimer.h"

#include <utility>

namespace tallyra::timesync {

UiThreadTimer::UiThreadTimer(UiThread& uiThread)
    : uiThread_(uiThread), thread_([this](std::stop_token stop) { Run(stop); }) {}

UiThreadTimer::~UiThreadTimer() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock before notifying, so Run cannot miss it between checking and waiting.
    stopping_ = true;
  }
  changed_.notify_all();
  // The thread may wait for the UI thread (this one) in Invoke; the stop
  // request releases it.
  thread_.request_stop();
  thread_.join();
}

void UiThreadTimer::Start(std::chrono::milliseconds delay, std::function<void()> onExpiry) {
  {
    std::lock_guard lock(mutex_);
    ++generation_;
    deadline_ = std::chrono::steady_clock::now() + delay;
    onExpiry_ = std::move(onExpiry);
  }
  changed_.notify_all();
}

void UiThreadTimer::Stop() {
  {
    std::lock_guard lock(mutex_);
    ++generation_;
    deadline_.reset();
    onExpiry_ = nullptr;
  }
  changed_.notify_all();
}

void UiThreadTimer::Run(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (!deadline_) {
      changed_.wait(lock, [this] { return stopping_ || deadline_.has_value(); });
      continue;
    }
    const auto deadline = *deadline_;
    // The wait returns true when the deadline changed or stopping began; false means the deadline
    // passed unchanged.
    if (changed_.wait_until(lock, deadline, [&] { return stopping_ || deadline_ != deadline; }))
      continue;  // replaced, stopped or ending meanwhile
    const unsigned generation = generation_;
    // The deadline is cleared before unlocking, so the loop then waits for the next Start instead
    // of firing again.
    deadline_.reset();
    lock.unlock();
    // Posted without holding the lock, so Start and Stop on the UI thread never wait for this
    // handoff.
    uiThread_.Invoke([this, generation] { Expire(generation); }, stop);
    lock.lock();
  }
}

void UiThreadTimer::Expire(unsigned generation) {
  std::function<void()> run;
  {
    std::lock_guard lock(mutex_);
    if (generation != generation_) return;
    // The callback is taken out and run outside the lock, so a callback that calls Start or Stop
    // neither deadlocks nor loses the callback it installs.
    run = std::exchange(onExpiry_, nullptr);
  }
  if (run) run();
}

}  // namespace tallyra::timesync
