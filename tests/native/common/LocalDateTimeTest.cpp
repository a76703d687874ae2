/*
 * Tests LocalDateTime, a count of days held as a double, with whole days from 1899-12-30 and the
 * fraction as the time of day. FromDate and FromFields refuse impossible fields. AddMonths clamps
 * to the last day of the month, and FormatDateTime and ParseDate follow Windows date pictures.
 * Out-of-range or NaN values read as the nearest valid moment, from 0001-01-01 to 9999-12-31
 * 23:59:59.999. NaN gives default fields, and additions that cannot be represented leave the value
 * as it was or clamp it.
 */
#include "common/LocalDateTime.h"

#include <gtest/gtest.h>

#include <limits>

namespace tallyra {
namespace {

TEST(LocalDateTime, DaysCountFromTheEndOf1899) {
  EXPECT_EQ(LocalDateTime::FromDate(1899, 12, 30)->Value(), 0.0);
  // 1900-01-01 is two days after 1899-12-30.
  EXPECT_EQ(LocalDateTime::FromDate(1900, 1, 1)->Value(), 2.0);
  EXPECT_EQ(LocalDateTime::FromDate(2000, 1, 1)->Value(), 36526.0);
  // 18:00 is 0.75 of a day.
  EXPECT_EQ(LocalDateTime::FromFields({2000, 1, 1, 18, 0, 0, 0})->Value(), 36526.75);
}

TEST(LocalDateTime, FieldsRoundTripWithMilliseconds) {
  CivilDateTime f{2024, 2, 29, 23, 59, 59, 999};
  EXPECT_EQ(LocalDateTime::FromFields(f)->Fields(), f);
  // Before the epoch the fraction still counts forward from midnight.
  CivilDateTime early{1899, 12, 29, 6, 0, 0, 0};
  // One whole day back plus six hours (0.25) is stored as -1.25, not -0.75.
  EXPECT_EQ(LocalDateTime::FromFields(early)->Value(), -1.25);
  EXPECT_EQ(LocalDateTime(-1.25).Fields(), early);
}

TEST(LocalDateTime, RejectsImpossibleFields) {
  EXPECT_FALSE(LocalDateTime::FromDate(2023, 2, 29));
  EXPECT_FALSE(LocalDateTime::FromDate(2024, 4, 31));
  EXPECT_FALSE(LocalDateTime::FromDate(2024, 13, 1));
  EXPECT_FALSE(LocalDateTime::FromFields({2024, 1, 1, 24, 0, 0, 0}));
}

TEST(LocalDateTime, AddMonthsClampsToTheLastDay) {
  auto jan31 = *LocalDateTime::FromFields({2024, 1, 31, 10, 30, 0, 0});
  // January 31 plus one month clamps to February 29 in the leap year 2024. Two months back gives
  // November 30, and the time of day is kept.
  EXPECT_EQ(jan31.AddMonths(1).Fields(), (CivilDateTime{2024, 2, 29, 10, 30, 0, 0}));
  EXPECT_EQ(jan31.AddMonths(-2).Fields(), (CivilDateTime{2023, 11, 30, 10, 30, 0, 0}));
  EXPECT_EQ(jan31.AddMonths(12).Fields(), (CivilDateTime{2025, 1, 31, 10, 30, 0, 0}));
}

TEST(LocalDateTime, AddDaysAndDate) {
  auto t = *LocalDateTime::FromFields({2024, 12, 31, 23, 0, 0, 0});
  // An hour added at 23:00 crosses into the next day, month and year.
  EXPECT_EQ(t.AddDays(1.0 / 24).Fields(), (CivilDateTime{2025, 1, 1, 0, 0, 0, 0}));
  EXPECT_EQ(t.Date(), *LocalDateTime::FromDate(2024, 12, 31));
  EXPECT_EQ(t.DayOfWeek(), 2);  // a Tuesday
}

TEST(LocalDateTime, FormatsWindowsPictures) {
  auto t = *LocalDateTime::FromFields({2004, 4, 5, 14, 7, 9, 0});
  EXPECT_EQ(FormatDateTime(t, "yyyy/M/d"), "2004/4/5");
  EXPECT_EQ(FormatDateTime(t, "yyyy-MM-dd"), "2004-04-05");
  EXPECT_EQ(FormatDateTime(t, "H:mm:ss"), "14:07:09");
  // tt gives the afternoon designator and h the 12-hour hour, so 14 becomes 2.
  EXPECT_EQ(FormatDateTime(t, "tt h:mm"), "下午 2:07");
  EXPECT_EQ(FormatDateTime(t, "yyyy'年'M'月'd'日'"), "2004年4月5日");
  // 0.5 / 86400 of a day is half a second, shown as .500.
  EXPECT_EQ(IsoDateTime(t.AddDays(0.5 / 86400)), "2004-04-05 14:07:09.500");
}

TEST(LocalDateTime, ParsesDatesInPatternOrder) {
  auto apr5 = *LocalDateTime::FromDate(2004, 4, 5);
  EXPECT_EQ(ParseDate("2004/4/5", "yyyy/M/d"), apr5);
  // Separators are not compared with the pattern, so '-' passes for '/'.
  EXPECT_EQ(ParseDate("2004-04-05", "yyyy/M/d"), apr5);
  EXPECT_EQ(ParseDate("5.4.2004", "d.M.yyyy"), apr5);
  // A two-digit year 04 reads as 2004.
  EXPECT_EQ(ParseDate("04/05/04", "MM/dd/yy"), apr5);
  // February 30, a missing field, an extra field and empty text are all refused.
  EXPECT_EQ(ParseDate("2004/2/30", "yyyy/M/d"), std::nullopt);
  EXPECT_EQ(ParseDate("2004/4", "yyyy/M/d"), std::nullopt);
  EXPECT_EQ(ParseDate("2004/4/5/6", "yyyy/M/d"), std::nullopt);
  EXPECT_EQ(ParseDate("", "yyyy/M/d"), std::nullopt);
}

TEST(LocalDateTime, IsoTextRoundTrips) {
  auto t = *LocalDateTime::FromFields({2024, 7, 1, 8, 9, 10, 11});
  EXPECT_EQ(ParseIsoDateTime(IsoDateTime(t))->Fields(), t.Fields());
  // A date-only ISO text is accepted as midnight.
  EXPECT_EQ(ParseIsoDateTime("2024-07-01"), LocalDateTime::FromDate(2024, 7, 1));
  EXPECT_EQ(ParseIsoDateTime("garbage"), std::nullopt);
}

TEST(LocalDateTime, DamagedStoredValuesReadAsTheNearestValidMoment) {
  const CivilDateTime first{1, 1, 1, 0, 0, 0, 0}, last{9999, 12, 31, 23, 59, 59, 999};
  EXPECT_EQ(LocalDateTime(1e300).Fields(), last);
  EXPECT_EQ(LocalDateTime(std::numeric_limits<double>::infinity()).Fields(), last);
  EXPECT_EQ(LocalDateTime(-1e300).Fields(), first);
  EXPECT_EQ(LocalDateTime(std::numeric_limits<double>::quiet_NaN()).Fields(), CivilDateTime{});
  // 3,000,000 days lies past the last date, so it reads as the last moment.
  EXPECT_EQ(IsoDateTime(LocalDateTime(3e6)), "9999-12-31 23:59:59.999");

  auto t = *LocalDateTime::FromDate(2004, 4, 5);
  // Month steps of int's extremes leave the value unchanged, while a huge day count clamps to the
  // last moment.
  EXPECT_EQ(t.AddMonths(std::numeric_limits<int>::max()), t);
  EXPECT_EQ(t.AddMonths(std::numeric_limits<int>::min()), t);
  EXPECT_EQ(t.AddDays(std::numeric_limits<double>::quiet_NaN()), t);
  EXPECT_EQ(t.AddDays(1e300).Fields(), last);
}

}  // namespace
}  // namespace tallyra
