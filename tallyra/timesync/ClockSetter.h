#pragma once
// Sets the machine's clock. Tests always use a fake: the real one changes
// the computer's time.

#include "common/LocalDateTime.h"

namespace tallyra::timesync {

enum class ClockSetOutcome { Set, NotPermitted, Failed };

struct ClockSetResult {
  ClockSetOutcome outcome = ClockSetOutcome::Failed;
  int errorCode = 0;  // the system's error when not set
};

class ClockSetter {
 public:
  virtual ~ClockSetter() = default;
  [[nodiscard]] virtual ClockSetResult SetUtc(LocalDateTime utc) = 0;
};

}  // namespace tallyra::timesync
