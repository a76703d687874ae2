#pragma once
// The usage part of the notices shown when the network connects and
// disconnects.

#include <string>

#include "tallyra/core/MeterState.h"

namespace tallyra::core {

// Allowance in hours, then (online) the month's use before this session or
// (offline) the length of the session just closed, then the overtime or the
// time still available.
std::string UsageNotice(const MeterState& meter, bool online);

}  // namespace tallyra::core
