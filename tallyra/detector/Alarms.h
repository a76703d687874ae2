#pragma once
// The alarms the task plan arms on the detector, checked once per sampling
// cycle.

#include <cstdint>
#include <functional>
#include <optional>

#include "common/LocalDateTime.h"

namespace tallyra::detector {

class DetectorState;

enum class AlarmKind : std::uint8_t { Time = 0, Traffic = 1, None = 2 };

// The condition of the traffic alarm: the watched counter moved by less (or
// more) than `threshold` bytes in each of `cycles` consecutive cycles.
struct TrafficCondition {
  bool received = false;  // watch the received counter, else the sent one
  std::uint32_t cycles = 0;
  bool below = false;  // each cycle's traffic below the threshold, else above
  std::uint32_t threshold = 0;
  bool operator==(const TrafficCondition&) const = default;
};

// The armed alarm as one value: its kind, that kind's values and the number
// of armings so far. The sampling thread takes it whole, so a check never
// pairs one arming's condition with another arming's progress.
struct ArmedAlarm {
  AlarmKind kind = AlarmKind::Time;
  std::optional<LocalDateTime> moment;  // a time alarm; empty never fires
  TrafficCondition traffic;             // a traffic alarm
  std::uint32_t arming = 0;
};

// The sampling thread's progress on the armed alarm. It starts afresh with
// each arming and with each sampling thread.
struct AlarmProgress {
  std::uint32_t metCycles = 0;
  // The watched counter at the previous check; empty until the first check,
  // which only takes this baseline.
  std::optional<std::uint64_t> lastCounter;
};

// Checks the armed alarm once per cycle on the sampling thread; true tells
// the detector's observer that the alarm was met.
using AlarmCheck =
    std::function<bool(DetectorState& state, const ArmedAlarm& alarm, AlarmProgress& progress)>;

}  // namespace tallyra::detector
