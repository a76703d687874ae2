#pragma once
// What every Clock does, run against the test clock natively and the
// system's under Wine, so the fake cannot drift from what it stands for.
// Instantiate with INSTANTIATE_TYPED_TEST_SUITE_P(Name, ClockContract, TheClock).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "common/platform/Clock.h"

namespace tallyra::contracts {

template <class TheClock>
class ClockContract : public ::testing::Test {
 protected:
  TheClock clock;
};
TYPED_TEST_SUITE_P(ClockContract);

// Local time is UTC moved by a zone's offset: whole quarter hours, at most 14
// hours either way.
TYPED_TEST_P(ClockContract, LocalTimeIsUtcMovedByAZoneOffset) {
  const double minutes = (this->clock.Now().Value() - this->clock.UtcNow().Value()) * 24 * 60;
  const double quarters = std::round(minutes / 15);
  EXPECT_LE(std::abs(minutes - quarters * 15), 1.0 / 60);  // the two reads a moment apart
  EXPECT_LE(std::abs(quarters), 14 * 4);
  EXPECT_GE(this->clock.Now().Fields().year, 2000);
}

// The tick count never runs backwards between two reads (modulo its wrap).
TYPED_TEST_P(ClockContract, TheTickCountMovesOnlyForward) {
  const std::uint32_t first = this->clock.TickCount();
  const std::uint32_t second = this->clock.TickCount();
  EXPECT_LT(static_cast<std::uint32_t>(second - first), 60'000u);
}

REGISTER_TYPED_TEST_SUITE_P(ClockContract, LocalTimeIsUtcMovedByAZoneOffset,
                            TheTickCountMovesOnlyForward);

}  // namespace tallyra::contracts
