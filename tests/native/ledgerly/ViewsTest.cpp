/*
 * Tests the functions that turn a view choice and a billing day into a RecordQuery: the SQL text,
 * its bound date strings, a bare where clause and the span of days it covers. Month and year views
 * start on the billing day. A billing day past a month's end falls on that month's last day. The
 * day and all views list newest first. Custom filters add like patterns ahead of the date bounds.
 */
#include "ledgerly/Views.h"

#include <gtest/gtest.h>

namespace tallyra::ledgerly {
namespace {

using tallyra::LocalDateTime;

// Adds 0.6 of a day, so each test time is 14:24. The tests then show that the time of day never
// moves a query's bounds.
LocalDateTime At(int y, int m, int d) { return LocalDateTime::FromDate(y, m, d)->AddDays(0.6); }
// Dereferences without checking, so the test relies on every ISO string it passes parsing.
LocalDateTime Day(const std::string& iso) { return *tallyra::ParseIsoDateTime(iso); }

// Example: with billing day 21, 2004-03-10 comes before the 21st, so its month runs 2004-02-21 to
// 2004-03-21. On or after the 21st, even by a moment, the month runs to 2004-04-21. In leap-year
// 2004, day 30 ends February on the 29th.
TEST(Views, MonthIsTheBillingMonthHoldingToday) {
  struct Case {
    LocalDateTime today;
    const char* billingDay;
    const char *first, *end;
  } cases[] = {
      {At(2004, 3, 10), "21", "2004-02-21", "2004-03-21"},
      {LocalDateTime::FromDate(2004, 3, 21)->AddDays(0.0001), "21", "2004-03-21", "2004-04-21"},
      {At(2004, 3, 23), "21", "2004-03-21", "2004-04-21"},
      // A billing day past the month's end is its last day, as in the tray program.
      {At(2004, 2, 10), "30", "2004-01-30", "2004-02-29"},
      {At(2004, 3, 5), "31", "2004-02-29", "2004-03-31"},
      {At(2004, 4, 30), "31", "2004-04-30", "2004-05-31"},
  };
  // Each month query must be a half-open range, first inclusive and end exclusive, with the same
  // dates as text and as a DaySpan. A failure prints today's date and the billing day.
  for (const Case& c : cases)
    EXPECT_EQ(MonthQuery(c.today, c.billingDay),
              (RecordQuery{"select * from conn where Date>=? and Date<?",
                           {c.first, c.end},
                           "Date>=? and Date<?",
                           DaySpan{Day(c.first), Day(c.end)}}))
        << tallyra::IsoDateTime(c.today) << " day " << c.billingDay;
}

// Any date in 2004 gives the year 2004-01-21 up to 2005-01-21.
TEST(Views, YearRunsFromJanuaryBillingDayUpToNextJanuarys) {
  EXPECT_EQ(YearQuery(At(2004, 7, 1), "21")->parameters,
            (std::vector<std::string>{"2004-01-21", "2005-01-21"}));
}

// A day query binds one date, and its span ends at the next day.
TEST(Views, DayAndAllAreNewestFirst) {
  EXPECT_EQ(DayQuery(At(2004, 3, 9)),
            (RecordQuery{"select * from conn where Date=? order by id DESC",
                         {"2004-03-09"},
                         "Date=?",
                         DaySpan{Day("2004-03-09"), Day("2004-03-10")}}));
  // The all view binds nothing and has an empty where clause and no span.
  EXPECT_EQ(AllQuery(), (RecordQuery{"select * from conn order by id DESC", {}, "", std::nullopt}));
  // Removing the ordering leaves the year query unchanged, since it has no order clause.
  EXPECT_EQ(UnorderedSql(*AllQuery()), "select * from conn");
  EXPECT_EQ(UnorderedSql(*YearQuery(At(2004, 3, 9), "21")), YearQuery(At(2004, 3, 9), "21")->sql);
}

// An out-of-range day reports the year, month and day it tried. A non-number reports the text
// itself. In each case no query is produced.
TEST(Views, ABillingDayThatIsNoDayOfAnyMonthGivesAnErrorAndNoQuery) {
  EXPECT_EQ(MonthQuery(At(2004, 2, 10), "32").error(), "'2004-2-32' is not a valid date");
  EXPECT_EQ(MonthQuery(At(2004, 2, 10), "0").error(), "'2004-2-0' is not a valid date");
  EXPECT_EQ(MonthQuery(At(2004, 2, 10), "abc").error(), "'abc' is not a valid integer value");
  EXPECT_FALSE(YearQuery(At(2004, 2, 10), "0").has_value());
  EXPECT_FALSE(YearQuery(At(2004, 2, 10), "").has_value());
}

// The end date 2004-03-23 is bound as 2004-03-24, so the whole last day is included.
TEST(Views, CustomQueryBindsDatesAndNamePatterns) {
  CustomFilter filter{"", "", At(2004, 3, 1), At(2004, 3, 23)};
  EXPECT_EQ(CustomQuery(filter), (RecordQuery{"select * from conn where Date>=? and Date<?",
                                              {"2004-03-01", "2004-03-24"},
                                              "Date>=? and Date<?",
                                              DaySpan{Day("2004-03-01"), Day("2004-03-24")}}));
  // A name becomes a %…% like pattern bound ahead of the dates. Once a pattern is present, there
  // is no bare where clause.
  filter.userName = "ab";
  EXPECT_EQ(CustomQuery(filter),
            (RecordQuery{"select * from conn where UserName like ? and Date>=? and Date<?",
                         {"%ab%", "2004-03-01", "2004-03-24"},
                         std::nullopt,
                         DaySpan{Day("2004-03-01"), Day("2004-03-24")}}));
  // The apostrophe stays inside the bound parameter, so the SQL text needs no quoting. The user
  // name comes before the connection name.
  filter.connectionName = "it's";
  EXPECT_EQ(CustomQuery(filter),
            (RecordQuery{"select * from conn where UserName like ? and NetName like ? and "
                         "Date>=? and Date<?",
                         {"%ab%", "%it's%", "2004-03-01", "2004-03-24"},
                         std::nullopt,
                         DaySpan{Day("2004-03-01"), Day("2004-03-24")}}));
  // An empty user name drops its clause and leaves the connection name clause alone.
  filter.userName.clear();
  EXPECT_EQ(CustomQuery(filter)->sql,
            "select * from conn where NetName like ? and Date>=? and Date<?");
}

// Each title is the program name followed by the view's name in brackets.
TEST(Views, TitlesNameTheView) {
  EXPECT_EQ(ViewTitle(View::Day), "TallyraXP - 上网记录查询器 (今日上网记录)");
  EXPECT_EQ(ViewTitle(View::Custom), "TallyraXP - 上网记录查询器 (自定义查询)");
}

}  // namespace
}  // namespace tallyra::ledgerly
