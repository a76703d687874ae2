#pragma once
// The checks behind the task plan's alarms, run by the sampling thread.
//
// A time alarm fires at the first check whose local time is at or past its
// moment, then disarms itself. So a slow cycle or a clock set forward past
// the moment fires it late rather than never, a clock set back makes it wait
// for the moment to come round again, and it never fires twice.
//
// A traffic alarm measures each cycle's traffic on the detector's 64-bit
// totals, which never wrap and carry over a change of interface. Only cycles
// that ran count: a suspended machine runs none.

#include <cstdint>

#include "common/platform/Clock.h"
#include "tallyra/detector/Alarms.h"

namespace tallyra::detector {

// True once the armed time alarm `alarm` is due at `now`; it then ends
// itself on `state`.
bool CheckTimeAlarm(DetectorState& state, const ArmedAlarm& alarm, LocalDateTime now);

// One cycle of `condition` with the watched counter at `counter`; true when
// the condition has held for its number of cycles, which starts the count
// again. A condition of 0 cycles never fires.
bool CheckTrafficAlarm(const TrafficCondition& condition, std::uint64_t counter,
                       AlarmProgress& progress);

// The check the program hands the detector: local time from `clock`.
AlarmCheck MakeAlarmCheck(const Clock& clock);

}  // namespace tallyra::detector
