#pragma once
// Text forms of the viewer's totals.

#include <cstdint>
#include <string>

namespace tallyra::ledgerly {

// "hh:mm:ss", each part at least two digits, hours unbounded.
std::string TotalDurationText(std::int64_t seconds);
// Bytes as the tray program shows them: "1000byte", "1.13KB", "2GB".
std::string TotalAmountText(double bytes);

}  // namespace tallyra::ledgerly
