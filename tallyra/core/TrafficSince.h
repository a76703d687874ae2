#pragma once

#include <cstdint>

namespace tallyra::core {

// Bytes counted by the detector since it showed `base`. Its totals only
// grow; a smaller reading means they were started again, and then nothing
// is counted rather than nearly 2^64 bytes.
inline std::uint64_t TrafficSince(std::uint64_t now, std::uint64_t base) {
  return now >= base ? now - base : 0;
}

}  // namespace tallyra::core
