/*
 * Checks how byte counts and second counts become text. For bytes it covers the unit chosen and
 * rounding to at most two decimals. For durations it covers how hours, minutes and seconds are
 * worded or padded, including negative values.
 */
#include "tallyra/core/Formatters.h"

#include <gtest/gtest.h>

namespace tallyra::core {
namespace {

TEST(FormatBytes, PicksTheUnitAndKeepsAtMostTwoDecimals) {
  // Below 1024 the unit is byte, and each step up divides by 1024. So 1152 gives 1.125, which
  // rounds to 1.13KB. 1048575 rounds to 1024KB rather than moving up to MB. GB is the top unit, so
  // 4096GB stays in GB.
  const std::pair<double, const char*> cases[] = {
      {0, "0byte"},
      {512, "512byte"},
      {1023, "1023byte"},
      {1024, "1KB"},
      {1152, "1.13KB"},
      {1536, "1.5KB"},
      {1048575, "1024KB"},
      {1048576, "1MB"},
      {1024 * 1024 * 1.333, "1.33MB"},
      {1073741824.0 * 1.5, "1.5GB"},
      {1073741824.0 * 4096, "4096GB"},
  };
  for (auto [bytes, text] : cases) EXPECT_EQ(FormatBytes(bytes), text) << bytes;
}

TEST(FormatDuration, WordsForHoursMinutesAndSeconds) {
  // 3725 splits into 1 hour, 2 minutes and 5 seconds, and whole minutes drop the seconds field.
  // For negatives, each field gets its own minus sign, as -3725 shows.
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "0分钟"},         {59, "0分59秒"},       {60, "1分钟"},
      {3600, "1小时0分钟"}, {3725, "1小时2分5秒"}, {7200, "2小时0分钟"},
      {-1800, "-30分钟"},   {-59, "0分-59秒"},     {-3725, "-1小时-2分-5秒"},
  };
  for (auto [seconds, text] : cases) EXPECT_EQ(FormatDuration(seconds), text) << seconds;
}

TEST(SecondToTime, PadsEachFieldToTwoDigitsWithItsOwnSign) {
  // Hours are not capped at two digits, as 100:00:00 shows. A negative field puts its sign before
  // the two padded digits, as in -01.
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "00:00:00"},      {3725, "01:02:05"},     {100 * 3600, "100:00:00"},
      {-1800, "00:-30:00"}, {-3725, "-01:-02:-05"}, {-1, "00:00:-01"},
  };
  for (auto [seconds, text] : cases) EXPECT_EQ(SecondToTime(seconds), text) << seconds;
}

}  // namespace
}  // namespace tallyra::core
