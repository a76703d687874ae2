#pragma once
// The clock sync as the main window's part: "与时间服务器同步" (Ctrl+T) and
// the sync at connect start an exchange with the time server the settings
// chose, and its lines go to the window's event log.

#include <cstdint>

#include "tallyra/core/MainWindowLogic.h"
#include "tallyra/core/PlannedParts.h"
#include "tallyra/timesync/ClockSyncSession.h"

namespace tallyra::timesync {

// Fresh unpredictable cookies from the system's random source.
std::uint64_t SystemRandom64();

class ClockSyncPart final : public core::ClockSync, private SyncLog {
 public:
  ClockSyncPart(UdpSocket& socket, ClockSetter& clockSetter, SyncTimer& timer, const Clock& clock,
                const RegionalSettings& regional);
  // Once the window's logic exists; before that SyncNow() does nothing.
  void Bind(core::MainWindowLogic& logic) { logic_ = &logic; }

  void SyncNow() override;

 private:
  void Add(std::string_view line) override;

  core::MainWindowLogic* logic_ = nullptr;
  ClockSyncSession session_;
};

}  // namespace tallyra::timesync
