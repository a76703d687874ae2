#pragma once
// NTP timestamps: seconds since 1900-01-01 00:00 UTC and a 32-bit fraction,
// big-endian on the wire. The fraction counts units of 1/4294967295 second in
// both directions.

#include <cstdint>
#include <span>

#include "common/LocalDateTime.h"

namespace tallyra::timesync {

inline constexpr double kFractionUnitsPerSecond = 4294967295.0;

struct NtpTimestamp {
  std::uint32_t seconds = 0;
  std::uint32_t fraction = 0;
  friend bool operator==(const NtpTimestamp&, const NtpTimestamp&) = default;
};

// A UTC date-time as a timestamp; the seconds word wraps in 2036.
NtpTimestamp ToNtpTimestamp(LocalDateTime utc);

// Seconds since 1900 with the fraction. Seconds words below 2^31 belong to
// the era that starts in February 2036, so the result keeps growing across
// the wrap (valid 1968 to 2104).
double ToNtpSeconds(NtpTimestamp stamp);

// The UTC date-time of seconds as ToNtpSeconds gives them.
LocalDateTime UtcFromNtpSeconds(double seconds);

NtpTimestamp ReadNtpTimestamp(std::span<const std::uint8_t, 8> bytes);
void WriteNtpTimestamp(NtpTimestamp stamp, std::span<std::uint8_t, 8> bytes);

}  // namespace tallyra::timesync
