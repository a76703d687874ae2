/*
 * These tests cover ParseStoredDate, which reads a stored month end under a short-date pattern,
 * and FormatStoredDate, which writes one. A stored date must still read back after the regional
 * short-date setting changes between writes.
 */
#include "tallyra/core/StoredDate.h"

#include <gtest/gtest.h>

#include "tests/native/core/MainWindowFixture.h"

namespace tallyra::core {
namespace {

// Year-first text and ISO text are read under any pattern. A two-digit year is accepted only when
// the pattern uses yy, and day-first text under a month-first pattern is refused. Impossible,
// partial, empty and overflowing dates give no date.
TEST(StoredDate, ReadsItsOwnFormAndTheFormsOfOtherSettingsThatCanBeToldApart) {
  struct Case {
    const char* text;
    const char* pattern;
    std::optional<LocalDateTime> date;
  };
  const auto march21 = At(2024, 3, 21);
  const Case cases[] = {
      {"2024/3/21", "yyyy/M/d", march21},
      {"21/03/2024", "dd/MM/yyyy", march21},
      {"2024/3/21", "dd/MM/yyyy", march21},  // written under the default form
      {"2024-03-21", "M/d/yyyy", march21},   // ISO
      {"2024年3月21日", "yyyy'年'M'月'd'日'", march21},
      {"24/3/21", "yy/M/d", march21},
      {"2024/3/21", "yy/M/d", march21},
      {"03.21.2024", "MM.dd.yyyy", march21},
      {"21/3/2024", "M/d/yyyy", std::nullopt},  // day-first under a month-first setting
      {"24/3/21", "yyyy/M/d", std::nullopt},    // a two-digit year is not year 24
      {"2024/2/30", "yyyy/M/d", std::nullopt},
      {"2024/3", "yyyy/M/d", std::nullopt},
      {"", "yyyy/M/d", std::nullopt},
      {"99999999999/3/21", "yyyy/M/d", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ParseStoredDate(c.text, c.pattern), c.date) << c.text << " as " << c.pattern;
}

TEST(StoredDate, WritesTheShortFormOrIsoWhenThatCannotBeReadBack) {
  const auto march21 = At(2024, 3, 21);
  EXPECT_EQ(FormatStoredDate(march21, "yyyy/M/d"), "2024/3/21");
  EXPECT_EQ(FormatStoredDate(march21, "dd.MM.yyyy"), "21.03.2024");
  // A pattern without a year cannot be read back, so the date is written as ISO instead.
  EXPECT_EQ(FormatStoredDate(march21, "M/d"), "2024-03-21");
}

using StoredMonth = MainWindowTest;

TEST_F(StoredMonth, AChangedRegionalSettingDoesNotMoveTheMonthEnd) {
  Start();
  EXPECT_EQ(Option("Month"), "2024/3/21");
  regional.shortDate = "dd/MM/yyyy";
  Logic().Loader().Reload();
  EXPECT_EQ(Logic().Month().MonthEnd(), At(2024, 3, 21));

  // Five seconds past the month end, the rollover stores 21 April in the day-first pattern, and it
  // is still read correctly after the pattern is switched back.
  clock.Set(At(2024, 3, 21, 0, 0, 5));
  EXPECT_TRUE(Logic().Session().CheckMonthRollover());
  EXPECT_EQ(Option("Month"), "21/04/2024");
  regional.shortDate = "yyyy/M/d";
  Logic().Loader().Reload();
  EXPECT_EQ(Logic().Month().MonthEnd(), At(2024, 4, 21));
}

}  // namespace
}  // namespace tallyra::core
