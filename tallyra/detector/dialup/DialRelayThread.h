#pragma once

#include <atomic>
#include <stop_token>
#include <thread>

#include "common/platform/InterruptibleWait.h"

namespace tallyra::detector::dialup {

// The relay of one dial in progress. It only idles; it stands as the sender
// of the dial's state changes, and its stop cancels a change still waiting
// for the user-interface thread.
class DialRelayThread {
 public:
  DialRelayThread();
  ~DialRelayThread() { Stop(); }  // the jthread joins
  DialRelayThread(const DialRelayThread&) = delete;
  DialRelayThread& operator=(const DialRelayThread&) = delete;

  void Stop() {
    idle_.Interrupt();
    thread_.request_stop();
  }
  bool Active() const { return active_.load(); }
  std::stop_token StopToken() const { return thread_.get_stop_token(); }

 private:
  void Run(std::stop_token stop);

  std::atomic<bool> active_{true};
  InterruptibleWait idle_;
  std::jthread thread_;
};

}  // namespace tallyra::detector::dialup
