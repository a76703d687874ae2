#pragma once
// Follows the octet counters of one interface.

#include <cstdint>
#include <vector>

#include "tallyra/detector/IpHelper.h"
#include "tallyra/detector/TrafficTotals.h"

namespace tallyra::detector {

// The change of a counter between two readings: modulo 2^32 for a 32-bit
// source; a 64-bit counter that went down was reset and counts from 0.
std::uint64_t CounterDelta(std::uint64_t now, std::uint64_t last, bool wide);

class TrafficCounter {
 public:
  // Follows interface `index` from now on. The first reading of a newly
  // followed interface is its baseline and adds nothing, so traffic it
  // carried before adds nothing to this run.
  void Follow(std::uint32_t index);
  std::uint32_t AdapterIndex() const { return index_; }
  // Adds the followed interface's change since its last reading to `totals`.
  void Sample(const std::vector<InterfaceCounters>& rows, TrafficTotals& totals);

 private:
  std::uint32_t index_ = 0;  // 0: nothing followed yet
  bool baseline_ = true;
};

}  // namespace tallyra::detector
