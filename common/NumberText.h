#pragma once
// Amounts as both programs show them: "#.##" numbers rounded half away from
// zero, never in exponent notation.

#include <cstdint>
#include <string>

namespace tallyra {

// The picture "#.##": at most two decimals rounded half away from zero,
// trailing zeros and a bare point dropped, no digit before the point below 1
// (1.125 gives "1.13", 2 gives "2", 0.5 gives ".5").
std::string TwoDecimalsText(double value);

// "1000byte", "1.13KB", "1MB", "1.5GB": the largest unit the amount reaches,
// as "#.##"; amounts under 1024 as a whole number of bytes.
std::string ByteAmountText(double bytes);

// "01:02:05", "100:00:00", "00:-30:00": hours, minutes and seconds, each at
// least two digits with its own sign, hours unbounded.
std::string ClockDurationText(std::int64_t seconds);

}  // namespace tallyra
