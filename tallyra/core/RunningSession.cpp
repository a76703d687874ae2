/*
 * Works out a running session's figures from the tick counts and byte totals handed in. Start sets
 * all three traffic bases to the connect totals, and each later figure is measured from one of
 * them through Since: connect_ for the session's traffic, reset at Close; recordStart_ for the
 * record, moved at each TakeRecord so a month rollover splits the traffic; lastReading_ for the
 * speed, moved at each reading. TakeRecord copies seconds_ and timeShown_ as last set, so Count
 * and ShowTime must run before it.
 */
#include "tallyra/core/RunningSession.h"

#include <utility>

#include "tallyra/core/BillingMonth.h"
#include "tallyra/core/Formatters.h"
#include "tallyra/core/TrafficSince.h"

namespace tallyra::core {
namespace {

ByteCounts Since(ByteCounts now, ByteCounts base) {
  return {TrafficSince(now.in, base.in), TrafficSince(now.out, base.out)};
}

}  // namespace

ByteCounts TotalsOf(const detector::TrafficTotals& traffic) {
  return {traffic.bytesInTotal, traffic.bytesOutTotal};
}

void RunningSession::Start(std::uint32_t tick, LocalDateTime time, ByteCounts totals,
                           SessionLine line) {
  startTick_ = tick;
  startTime_ = time;
  // All three bases start at the connect totals, so the first reading, the first record and the
  // session's traffic all count from the same point.
  connect_ = recordStart_ = lastReading_ = totals;
  line_ = std::move(line);
}

void RunningSession::StartNextMonth(std::uint32_t tick, LocalDateTime time) {
  startTick_ = tick;
  startTime_ = time;
  seconds_ = 0;
}

std::int32_t RunningSession::Count(std::uint32_t tick) {
  // Unsigned, so a wrap of the tick count between start and now is harmless.
  seconds_ = static_cast<std::int32_t>((tick - startTick_) / 1000);
  return seconds_;
}

const std::string& RunningSession::ShowTime() {
  timeShown_ = SecondToTime(seconds_);
  return timeShown_;
}

ByteCounts RunningSession::TakeReading(ByteCounts totals) {
  const ByteCounts moved = Since(totals, lastReading_);
  lastReading_ = totals;
  return moved;
}

ByteCounts RunningSession::TrafficSinceConnect(ByteCounts totals) const {
  return Since(totals, connect_);
}

ByteCounts RunningSession::Close(ByteCounts totals) {
  closed_ = Since(totals, connect_);
  connect_ = totals;
  return closed_;
}

SessionRecord RunningSession::TakeRecord(LocalDateTime end, ByteCounts totals) {
  SessionRecord record;
  record.BeginTime = startTime_;
  record.EndTime = end;
  record.UseTimeI = seconds_;
  record.UseTimeS = timeShown_;
  // Rounded only after UseTimeI took the exact count, so the record keeps both; seconds_ stays
  // rounded afterwards, and Seconds() then returns the billed figure.
  seconds_ = RoundUpToMinute(seconds_);
  record.UseMin = seconds_ / 60;
  record.NetName = line_.title;
  record.DeviceName = line_.device;
  record.ClientIP = line_.ip;
  const ByteCounts moved = Since(totals, recordStart_);
  recordStart_ = totals;
  record.RecByteI = moved.in;
  record.SentByteI = moved.out;
  record.RecByteS = FormatBytes(static_cast<double>(moved.in));
  record.SentByteS = FormatBytes(static_cast<double>(moved.out));
  return record;
}

}  // namespace tallyra::core
