/*
 * Keeps running received and sent byte totals for one followed interface. Follow chooses the
 * interface and makes its next reading a baseline. Sample finds that interface's row, adds the
 * CounterDelta changes, and stores the raw readings in the caller's totals for the next call.
 */
#include "tallyra/detector/TrafficCounter.h"

namespace tallyra::detector {

std::uint64_t CounterDelta(std::uint64_t now, std::uint64_t last, bool wide) {
  // Wraps at 32 bits. For example, now 5 and last 0xFFFFFFFE give 7.
  if (!wide) return static_cast<std::uint32_t>(now - last);
  // A drop counts from 0. For example, last 900 and now 40 add 40.
  return now >= last ? now - last : now;
}

void TrafficCounter::Follow(std::uint32_t index) {
  if (index == index_) return;
  index_ = index;
  baseline_ = true;
}

void TrafficCounter::Sample(const std::vector<InterfaceCounters>& rows, TrafficTotals& totals) {
  if (index_ == 0) return;
  for (const InterfaceCounters& row : rows) {
    if (row.index != index_) continue;
    if (!baseline_) {
      totals.bytesInTotal += CounterDelta(row.inOctets, totals.lastInCounter, row.wide);
      totals.bytesOutTotal += CounterDelta(row.outOctets, totals.lastOutCounter, row.wide);
    }
    baseline_ = false;
    totals.lastInCounter = row.inOctets;
    totals.lastOutCounter = row.outOctets;
    return;
  }
}

}  // namespace tallyra::detector
