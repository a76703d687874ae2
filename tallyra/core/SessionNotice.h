#pragma once
// The usage part of the notices shown when the network connects and
// disconnects.

#include <string>

#include <cstdint>

namespace tallyra::core {

struct UsageFigures {
  std::int32_t allowanceSeconds = 0;
  std::int32_t monthBaseSeconds = 0;  // the month before the running session
  std::int32_t sessionSeconds = 0;    // the session just closed
};

// Allowance in hours, then (online) the month's use before this session or
// (offline) the length of the session just closed, then the overtime or the
// time still available.
std::string UsageNotice(const UsageFigures& usage, bool online);

}  // namespace tallyra::core
