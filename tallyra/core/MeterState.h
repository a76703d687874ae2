#pragma once
// The main window's month and session figures.

#include <cstdint>

#include "common/LocalDateTime.h"

namespace tallyra::core {

struct MeterState {
  int billingDay = 21;
  std::int32_t allowanceSeconds = 50 * 3600;
  LocalDateTime monthEnd;  // always at 00:00
  std::int32_t monthBaseSeconds = 0;
  std::int32_t monthSeconds = 0;
  std::int32_t sessionSeconds = 0;
  std::uint32_t sessionStartTick = 0;
  LocalDateTime sessionStartTime;
  std::int64_t monthBytesIn = 0;
  std::int64_t monthBytesOut = 0;
  std::int64_t runningBytesIn = 0;
  std::int64_t runningBytesOut = 0;
  std::int64_t lastBytesIn = 0;
  std::int64_t lastBytesOut = 0;
  std::int32_t warnSeconds = 300;
  std::int32_t saveInterval = 60;
  int alertState = 0;  // 0 none, 1 warned, 2 overtime announced
};

}  // namespace tallyra::core
