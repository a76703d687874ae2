/*
 * Holds the running session's counters and start stamps, all zero at construction apart from
 * saveInterval, which starts at 60.
 */
#pragma once
// The running session's figures.

#include <cstdint>

#include "common/LocalDateTime.h"

namespace tallyra::core {

struct MeterState {
  std::int32_t sessionSeconds = 0;
  std::uint32_t sessionStartTick = 0;
  LocalDateTime sessionStartTime;
  std::int64_t runningBytesIn = 0;
  std::int64_t runningBytesOut = 0;
  std::int64_t lastBytesIn = 0;
  std::int64_t lastBytesOut = 0;
  std::int32_t saveInterval = 60;
};

}  // namespace tallyra::core
