#pragma once
// The running session's own figures: when it began, its seconds, its traffic
// and the texts of its record. Each is worked out here, from the tick count
// and the detector's byte totals the meter hands in.

#include <cstdint>
#include <string>

#include "common/ConnectionData.h"
#include "common/LocalDateTime.h"
#include "tallyra/detector/TrafficTotals.h"

namespace tallyra::core {

// Bytes received and sent: the detector's totals, or what moved between two
// of its readings.
struct ByteCounts {
  std::uint64_t in = 0;
  std::uint64_t out = 0;
  friend bool operator==(const ByteCounts&, const ByteCounts&) = default;
};

ByteCounts TotalsOf(const detector::TrafficTotals& traffic);

// What the session's record names, as it was at connect.
struct SessionLine {
  std::string title;  // the connection's title, as the status pop-up shows it
  std::string ip;
  std::string device;
};

class RunningSession {
 public:
  // At connect: the count runs from `tick`, the record begins at `time` and
  // the traffic is counted from `totals`.
  void Start(std::uint32_t tick, LocalDateTime time, ByteCounts totals, SessionLine line);
  // The count starts again from `tick`; the record keeps its begin.
  void RestartCount(std::uint32_t tick) { startTick_ = tick; }
  // A new billing month: the count and the next record begin again.
  void StartNextMonth(std::uint32_t tick, LocalDateTime time);

  // The whole seconds since the count started, at `tick`; kept as Seconds().
  std::int32_t Count(std::uint32_t tick);
  std::int32_t Seconds() const { return seconds_; }
  // The session's time as its label shows it ("00:01:01"), taken at each
  // tick. A session shorter than a tick shows the previous one's, and the
  // first one "-", as the label did.
  const std::string& ShowTime();
  const std::string& TimeShown() const { return timeShown_; }

  // What moved since the last reading; `totals` is the next one.
  ByteCounts TakeReading(ByteCounts totals);
  ByteCounts LastReading() const { return lastReading_; }
  // The traffic since connect, at the reading `totals`.
  ByteCounts TrafficSinceConnect(ByteCounts totals) const;
  // At the session's close: its traffic, which is the closed session's from
  // then on, and counting starts again from `totals`.
  ByteCounts Close(ByteCounts totals);
  ByteCounts ClosedTraffic() const { return closed_; }

  // The record of the stretch since the session or the month began, ending
  // at `end`, with the seconds last counted; those are then rounded up to
  // whole minutes, as a closed session is billed. The next stretch's traffic
  // counts from `totals`.
  SessionRecord TakeRecord(LocalDateTime end, ByteCounts totals);

  std::uint32_t StartTick() const { return startTick_; }
  LocalDateTime StartTime() const { return startTime_; }
  const SessionLine& Line() const { return line_; }

 private:
  std::uint32_t startTick_ = 0;
  LocalDateTime startTime_;
  std::int32_t seconds_ = 0;
  std::string timeShown_ = "-";
  SessionLine line_;
  ByteCounts connect_;      // the totals at connect
  ByteCounts recordStart_;  // the totals at the start of the next record's stretch
  ByteCounts lastReading_;  // the totals at the last tick, for the speed
  ByteCounts closed_;       // the last closed session's traffic
};

}  // namespace tallyra::core
