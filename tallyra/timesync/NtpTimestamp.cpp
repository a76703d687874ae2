/*
 * Converts between date-time day values, NTP seconds and the 8-byte big-endian wire form. A day
 * value is rounded to whole milliseconds, then split into a seconds word and a fraction. Reading
 * back moves small seconds words into the next era.
 */
#include "tallyra/timesync/NtpTimestamp.h"

#include <cmath>

namespace tallyra::timesync {
namespace {

// Day 2 of the date-time scale is 1900-01-01.
constexpr double kNtpEpochDay = 2.0;
constexpr double kSecondsPerDay = 86400.0;
constexpr double kEraSeconds = 4294967296.0;

std::uint32_t ReadWord(std::span<const std::uint8_t, 4> bytes) {
  return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
         std::uint32_t{bytes[2]} << 8 | std::uint32_t{bytes[3]};
}

void WriteWord(std::uint32_t word, std::span<std::uint8_t, 4> bytes) {
  // The most significant byte is written first.
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(word >> (24 - 8 * i));
}

}  // namespace

NtpTimestamp ToNtpTimestamp(LocalDateTime utc) {
  // Example: a Value of 2.5 is noon on the epoch day, so (2.5 - 2) * 86400 * 1000 = 43,200,000 ms,
  // which gives 43200 seconds and a fraction of 0.
  const auto milliseconds = std::llround((utc.Value() - kNtpEpochDay) * kSecondsPerDay * 1000.0);
  const auto wholeSeconds = milliseconds / 1000;
  const auto millisecondPart = milliseconds - wholeSeconds * 1000;
  return {
      static_cast<std::uint32_t>(wholeSeconds),
      static_cast<std::uint32_t>(std::llround(millisecondPart / 1000.0 * kFractionUnitsPerSecond))};
}

double ToNtpSeconds(NtpTimestamp stamp) {
  double seconds = stamp.seconds;
  // Example: a seconds word of 16 becomes 4294967312 seconds, past the wrap.
  if (stamp.seconds < 0x8000'0000u) seconds += kEraSeconds;
  return seconds + stamp.fraction / kFractionUnitsPerSecond;
}

LocalDateTime UtcFromNtpSeconds(double seconds) {
  return LocalDateTime(kNtpEpochDay + seconds / kSecondsPerDay);
}

NtpTimestamp ReadNtpTimestamp(std::span<const std::uint8_t, 8> bytes) {
  return {ReadWord(bytes.first<4>()), ReadWord(bytes.last<4>())};
}

void WriteNtpTimestamp(NtpTimestamp stamp, std::span<std::uint8_t, 8> bytes) {
  WriteWord(stamp.seconds, bytes.first<4>());
  WriteWord(stamp.fraction, bytes.last<4>());
}

}  // namespace tallyra::timesync
