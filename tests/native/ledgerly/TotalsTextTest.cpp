/*
 * Checks the totals texts. Durations appear as hours:minutes:seconds, where the hours may exceed
 * two digits, and byte amounts are scaled by 1024 into byte, KB, MB or GB with at most two
 * decimals.
 */
#include "ledgerly/TotalsText.h"

#include <gtest/gtest.h>

namespace tallyra::ledgerly {
namespace {

TEST(TotalsText, DurationsKeepTwoDigitsAndUnboundedHours) {
  EXPECT_EQ(TotalDurationText(0), "00:00:00");
  EXPECT_EQ(TotalDurationText(5 * 3600 + 3 * 60 + 9), "05:03:09");
  EXPECT_EQ(TotalDurationText(123 * 3600 + 4 * 60 + 5), "123:04:05");
}

TEST(TotalsText, AmountsPickTheUnitAndTheShortForm) {
  // The unit is picked before rounding, so 1048575 bytes (1023.999 KB) becomes "1024KB" and not
  // 1MB. 1152 / 1024 = 1.125 rounds up to 1.13.
  struct Case {
    double bytes;
    const char* text;
  } cases[] = {
      {0, "0byte"},
      {512, "512byte"},
      {1000, "1000byte"},
      {1023, "1023byte"},
      {1024, "1KB"},
      {1152, "1.13KB"},  // a half rounds up
      {1536, "1.5KB"},
      {1048575, "1024KB"},
      {1048576 * 2.345, "2.35MB"},  // at most two decimals
      {1610612736, "1.5GB"},
      {2147483648.0, "2GB"},
      {3000000000.0, "2.79GB"},
      {1024 * 1.10004, "1.1KB"},  // no trailing zeros
  };
  for (const Case& c : cases) EXPECT_EQ(TotalAmountText(c.bytes), c.text) << c.bytes;
}

}  // namespace
}  // namespace tallyra::ledgerly
