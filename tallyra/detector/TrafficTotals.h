#pragma once

#include <cstdint>

namespace tallyra::detector {

// Traffic of the followed interface. 64 bits, so sessions above 4 GiB count
// in full; a 32-bit source's readings are kept as they came.
struct TrafficTotals {
  std::uint64_t lastInCounter = 0;   // received-bytes counter at the last sample
  std::uint64_t lastOutCounter = 0;  // sent-bytes counter at the last sample
  std::uint64_t bytesInTotal = 0;
  std::uint64_t bytesOutTotal = 0;
  bool operator==(const TrafficTotals&) const = default;
};

}  // namespace tallyra::detector
