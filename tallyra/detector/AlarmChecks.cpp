/*
 * Implements the time and traffic alarm checks and packs them into one AlarmCheck. That check
 * reads the clock or the detector's totals according to the alarm's kind.
 */
#include "tallyra/detector/AlarmChecks.h"

#include "tallyra/detector/DetectorState.h"
#include "tallyra/detector/TrafficCounter.h"

namespace tallyra::detector {

bool CheckTimeAlarm(DetectorState& state, const ArmedAlarm& alarm, LocalDateTime now) {
  // An alarm with no moment never fires.
  if (!alarm.moment || now < *alarm.moment) return false;
  // Passing the arming it read means that a re-arm made since then on the UI thread is not
  // disarmed.
  state.EndAlarm(alarm.arming);
  return true;
}

bool CheckTrafficAlarm(const TrafficCondition& condition, std::uint64_t counter,
                       AlarmProgress& progress) {
  if (!progress.lastCounter) {
    progress.lastCounter = counter;
    return false;
  }
  // This is the counter's movement since the previous check, and the new value becomes the next
  // baseline.
  const std::uint64_t traffic = CounterDelta(counter, *progress.lastCounter, true);
  progress.lastCounter = counter;
  const bool met = condition.below ? traffic < condition.threshold : traffic > condition.threshold;
  // Any cycle that misses resets the run. With cycles 3, runs of 1, 2, 3 fire on the third cycle,
  // and the count restarts at 0.
  progress.metCycles = met ? progress.metCycles + 1 : 0;
  if (condition.cycles == 0 || progress.metCycles < condition.cycles) return false;
  progress.metCycles = 0;
  return true;
}

AlarmCheck MakeAlarmCheck(const Clock& clock) {
  // `clock` is captured by reference and must outlive the returned check.
  return [&clock](DetectorState& state, const ArmedAlarm& alarm, AlarmProgress& progress) {
    switch (alarm.kind) {
      case AlarmKind::Time:
        return CheckTimeAlarm(state, alarm, clock.Now());
      case AlarmKind::Traffic: {
        const TrafficTotals totals = state.Traffic();
        // `received` picks the incoming total, otherwise the outgoing one.
        return CheckTrafficAlarm(
            alarm.traffic, alarm.traffic.received ? totals.bytesInTotal : totals.bytesOutTotal,
            progress);
      }
      case AlarmKind::None:
        break;
    }
    return false;
  };
}

}  // namespace tallyra::detector
