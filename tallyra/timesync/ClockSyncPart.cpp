/*
 * Connects the SNTP session to the main window. The part acts as the session's log, so each line
 * the session writes goes to the window's event log. A sync starts only after Bind has supplied
 * the window's logic.
 */
#include "tallyra/timesync/ClockSyncPart.h"

#include <random>

namespace tallyra::timesync {

std::uint64_t SystemRandom64() {
  static std::random_device device;
  // Two 32-bit draws fill the high and low halves of the 64-bit cookie.
  return std::uint64_t{device()} << 32 | device();
}

ClockSyncPart::ClockSyncPart(UdpSocket& socket, ClockSetter& clockSetter, SyncTimer& timer,
                             const Clock& clock, const RegionalSettings& regional)
    : session_({socket, clockSetter, timer, clock, regional, *this, SystemRandom64}) {}

void ClockSyncPart::SyncNow() {
  if (logic_) session_.Start(logic_->Loader().Settings().timeServer);
}

// Only the session calls this, and it logs only after Start, which SyncNow reaches only once
// logic_ is set.
void ClockSyncPart::Add(std::string_view line) { logic_->Events().Add(line); }

}  // namespace tallyra::timesync
