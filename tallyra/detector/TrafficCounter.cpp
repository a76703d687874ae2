#include "tallyra/detector/TrafficCounter.h"

namespace tallyra {

std::uint64_t CounterDelta(std::uint64_t now, std::uint64_t last, bool wide) {
  if (!wide) return static_cast<std::uint32_t>(now - last);
  return now >= last ? now - last : now;
}

void TrafficCounter::Follow(std::uint32_t index) {
  if (index == index_) return;
  index_ = index;
  baseline_ = true;
}

void TrafficCounter::Sample(const std::vector<InterfaceCounters>& rows, TStatistics& stats) {
  if (index_ == 0) return;
  for (const InterfaceCounters& row : rows) {
    if (row.index != index_) continue;
    if (!baseline_) {
      stats.InOctetsTotal += CounterDelta(row.inOctets, stats.LastInOctets, row.wide);
      stats.OutOctetsTotal += CounterDelta(row.outOctets, stats.LastOutOctets, row.wide);
    }
    baseline_ = false;
    stats.LastInOctets = row.inOctets;
    stats.LastOutOctets = row.outOctets;
    return;
  }
}

}  // namespace tallyra
