/*
 * Pins the exact text of amounts. TwoDecimalsText rounds to two decimals with halves away from
 * zero, then drops trailing zeros and a leading zero. ByteAmountText picks byte, KB, MB or GB by
 * powers of 1024 and never writes an exponent.
 */
#include "common/NumberText.h"

#include <gtest/gtest.h>

namespace tallyra {
namespace {

TEST(NumberText, TwoDecimalsRoundHalvesAwayFromZero) {
  // Each case pairs an input with its full expected text: 0.5 gives ".5", and -0.001 rounds to "0"
  // with no minus sign.
  const std::pair<double, const char*> cases[] = {
      {1.125, "1.13"},  // an exact half, which "%.2f" rounds to even
      {1.375, "1.38"},
      {2.005, "2.01"},  // written as a half, stored just below
      {1.004999, "1"},
      {1.10004, "1.1"},
      {2.5, "2.5"},
      {3, "3"},
      {9.995, "10"},
      {99.999, "100"},
      {0.5, ".5"},
      {0.004, "0"},
      {-1.125, "-1.13"},
      {-0.001, "0"},
      {1e20, "100000000000000000000"},
  };
  for (auto [value, text] : cases) EXPECT_EQ(TwoDecimalsText(value), text) << value;
}

TEST(NumberText, ByteAmountsPickTheUnitAndNeverAnExponent) {
  // Units step at 1024, so 1152 is 1.125 KB and prints as 1.13KB. GB is the largest unit, so 2^63
  // bytes stays 8589934592GB.
  const std::pair<double, const char*> cases[] = {
      {0, "0byte"},
      {1000, "1000byte"},
      {100, "100byte"},
      {1023, "1023byte"},
      {1024, "1KB"},
      {1152, "1.13KB"},
      {1040, "1.02KB"},  // 1.015625
      {1048575, "1024KB"},
      {1048576, "1MB"},
      {1048576 + 5 * 1024 + 128, "1.01MB"},  // 1.005004883
      {1610612736, "1.5GB"},
      {3000000000.0, "2.79GB"},
      {1073741824.0 * 4096, "4096GB"},
      {9223372036854775807.0, "8589934592GB"},
      {1e18, "931322574.62GB"},
  };
  for (auto [bytes, text] : cases) EXPECT_EQ(ByteAmountText(bytes), text) << bytes;
}

}  // namespace
}  // namespace tallyra
