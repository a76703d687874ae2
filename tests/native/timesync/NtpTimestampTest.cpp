/*
 * Checks conversion between date-times and NTP timestamps (a 32-bit seconds word counted from
 * 1900-01-01 plus a 32-bit fraction), the reading of a timestamp back into seconds across the 2036
 * wrap of the seconds word, and the timestamp's byte layout.
 */
#include <gtest/gtest.h>

#include <array>

#include "tallyra/timesync/NtpTimestamp.h"

namespace tallyra::timesync {
namespace {

// FromFields returns an optional that is dereferenced unchecked, so every date passed here must be
// a valid one.
LocalDateTime Utc(int year, int month, int day, int hour, int minute, int second, int ms) {
  return *LocalDateTime::FromFields({year, month, day, hour, minute, second, ms});
}

TEST(NtpTimestamp, FromUtcDateTime) {
  struct Case {
    LocalDateTime utc;
    NtpTimestamp expected;
  };
  // 2024-01-01 is 3913056000 s after 1900; 250 ms gives 0.25 × (2^32 − 1) = 1073741823.75, which
  // rounds to 1073741824.
  const Case cases[] = {
      {Utc(1900, 1, 1, 0, 0, 0, 0), {0, 0}},
      {Utc(1900, 1, 1, 12, 0, 0, 500), {43200, 2147483648u}},  // half of 2^32 - 1, rounded
      {Utc(2024, 1, 1, 0, 0, 0, 0), {3913056000u, 0}},
      // The seconds word wraps on 2036-02-07 06:28:16 UTC.
      {Utc(2036, 2, 7, 6, 28, 15, 0), {0xFFFFFFFFu, 0}},
      {Utc(2036, 2, 7, 6, 28, 16, 0), {0, 0}},
      {Utc(2036, 2, 7, 6, 28, 17, 250), {1, 1073741824u}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToNtpTimestamp(c.utc), c.expected) << IsoDateTime(c.utc);
  }
}

// The fraction is divided by 2^32 − 1, not 2^32, so an all-ones fraction adds exactly one second:
// 3e9 + 4294967295 / 4294967295 = 3e9 + 1.
TEST(NtpTimestamp, ToSecondsReadsTheWrappedWordsAsTheNextEra) {
  EXPECT_DOUBLE_EQ(ToNtpSeconds({3'000'000'000u, 4294967295u}), 3'000'000'001.0);
  EXPECT_DOUBLE_EQ(ToNtpSeconds({0x80000000u, 0}), 2147483648.0);  // 1968, still era 0
  EXPECT_DOUBLE_EQ(ToNtpSeconds({0xFFFFFFFFu, 0}), 4294967295.0);
  // A small seconds word such as 0 or 5 is read as past the 2036 wrap and gets 2^32 added, while
  // 0x80000000 still counts from 1900.
  EXPECT_DOUBLE_EQ(ToNtpSeconds({0, 0}), 4294967296.0);
  EXPECT_DOUBLE_EQ(ToNtpSeconds({5, 2147483648u}), 4294967301.5 + 0.5 / 4294967295.0);
}

// Each date goes through timestamp, double seconds and back, and must come out with the same
// fields, milliseconds included, on both sides of the wrap and as late as 2100.
TEST(NtpTimestamp, DateTimeSurvivesTheRoundTripOnBothSidesOfTheWrap) {
  for (auto utc : {Utc(2024, 6, 30, 23, 59, 59, 999), Utc(2036, 2, 7, 6, 28, 15, 900),
                   Utc(2036, 2, 7, 6, 28, 16, 100), Utc(2100, 1, 1, 0, 0, 0, 0)}) {
    auto back = UtcFromNtpSeconds(ToNtpSeconds(ToNtpTimestamp(utc)));
    EXPECT_EQ(back.Fields(), utc.Fields()) << IsoDateTime(utc);
  }
}

// Each word is written most significant byte first, seconds before fraction, and reading the bytes
// back gives the same timestamp.
TEST(NtpTimestamp, BytesAreBigEndian) {
  std::array<std::uint8_t, 8> bytes{};
  WriteNtpTimestamp({0x01020304u, 0xA0B0C0D0u}, bytes);
  EXPECT_EQ(bytes, (std::array<std::uint8_t, 8>{1, 2, 3, 4, 0xA0, 0xB0, 0xC0, 0xD0}));
  EXPECT_EQ(ReadNtpTimestamp(bytes), (NtpTimestamp{0x01020304u, 0xA0B0C0D0u}));
}

}  // namespace
}  // namespace tallyra::timesync
