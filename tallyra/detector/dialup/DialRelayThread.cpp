/*
 * The thread only waits until Stop interrupts it, then clears the flag that Active returns.
 */
#include "tallyra/detector/dialup/DialRelayThread.h"

namespace tallyra::detector::dialup {

DialRelayThread::DialRelayThread() : thread_([this](std::stop_token stop) { Run(stop); }) {}

void DialRelayThread::Run(std::stop_token) {
  idle_.WaitForInterrupt();
  active_.store(false);
}

}  // namespace tallyra::detector::dialup
