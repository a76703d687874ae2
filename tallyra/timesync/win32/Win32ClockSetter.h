#pragma once
// Sets the system clock (UTC) after enabling the system-time privilege of
// the process token. A standard user lacks the privilege: NotPermitted.

#include "tallyra/timesync/ClockSetter.h"

namespace tallyra::timesync::win32 {

class Win32ClockSetter final : public ClockSetter {
 public:
  [[nodiscard]] ClockSetResult SetUtc(LocalDateTime utc) override;
};

}  // namespace tallyra::timesync::win32
