/*
 * Builds the viewer's record queries over the conn table and the titles of its views. Each query
 * function returns a RecordQuery whose parameters bind in the order of the SQL's placeholders, or
 * a Failure with a quoted message when the billing day or a date cannot be used. Date-bounded
 * views share DateRange, which also records the Date-only condition and the span of whole days.
 * UnorderedSql strips the newest-first ordering so the same rows can be counted or summed.
 */
#include "ledgerly/Views.h"

#include "common/BillingMonth.h"
#include "common/IniFile.h"

namespace tallyra::ledgerly {
namespace {

using tallyra::IsoDate;
using tallyra::LocalDateTime;

std::string Quoted(std::string_view text) {
  std::string quoted(1, '\'');
  quoted.append(text);
  quoted.push_back('\'');
  return quoted;
}

// The fields are joined unpadded by '-' and quoted, the same way ToInteger quotes its text.
Failure InvalidDate(int year, int month, int day) {
  return Failure{
      Quoted(std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day)) +
      " is not a valid date"};
}

Outcome<LocalDateTime> MakeDate(int year, int month, int day) {
  if (auto date = LocalDateTime::FromDate(year, month, day)) return *date;
  return InvalidDate(year, month, day);
}

constexpr std::string_view kDateRange = "Date>=? and Date<?";

// The days from `first` up to, not including, `end`.
RecordQuery DateRange(LocalDateTime first, LocalDateTime end) {
  return {"select * from conn where " + std::string(kDateRange),
          {IsoDate(first), IsoDate(end)},
          std::string(kDateRange),
          DaySpan{first.Date(), end.Date()}};
}

constexpr std::string_view kNewestFirst = " order by id DESC";

}  // namespace

// Only the exact newest-first suffix is removed: the day, all and summary queries lose it, while
// date-range and custom queries carry none and come back unchanged.
std::string UnorderedSql(const RecordQuery& query) {
  std::string_view sql = query.sql;
  if (sql.ends_with(kNewestFirst)) sql.remove_suffix(kNewestFirst.size());
  return std::string(sql);
}

std::string ViewTitle(View view) {
  static constexpr std::string_view kNames[] = {"今日上网记录", "本月上网记录", "今年上网记录",
                                                "所有上网记录", "自定义查询",   "按月汇总"};
  // kNames follows the order of View's values, so the enum's integer picks the name.
  return std::string(kPlainTitle) + " (" + std::string(kNames[static_cast<int>(view)]) + ")";
}

Outcome<int> ToInteger(std::string_view text) {
  // Fails when the text does not parse or lies outside the 32-bit int range: "21" gives 21, "x"
  // gives "'x' is not a valid integer value".
  auto value = tallyra::ParseDecimal(text);
  if (!value || *value < INT32_MIN || *value > INT32_MAX)
    return Failure{Quoted(text) + " is not a valid integer value"};
  return static_cast<int>(*value);
}

QueryOrError DayQuery(LocalDateTime now) {
  // wholeDays repeats the condition over the same single parameter, and the span runs from today
  // up to tomorrow.
  return RecordQuery{"select * from conn where Date=?" + std::string(kNewestFirst),
                     {IsoDate(now)},
                     "Date=?",
                     DaySpan{now.Date(), now.Date().AddDays(1)}};
}

QueryOrError MonthQuery(LocalDateTime now, std::string_view billingDay) {
  auto day = ToInteger(billingDay);
  if (!day) return Failure{day.error()};
  auto month = tallyra::BillingMonthOf(now, *day);
  // The failure names today's year and month with the billing day, so a day of 40 reports that
  // impossible date.
  if (!month) {
    auto today = now.Fields();
    return InvalidDate(today.year, today.month, *day);
  }
  return DateRange(month->start, month->end);
}

QueryOrError YearQuery(LocalDateTime now, std::string_view billingDay) {
  auto day = ToInteger(billingDay);
  if (!day) return Failure{day.error()};
  int year = now.Fields().year;
  // A billing day outside January's days, above 31 or below 1, fails here with an invalid-date
  // message.
  auto first = MakeDate(year, 1, *day);
  if (!first) return Failure{first.error()};
  // Next January's billing day opens the next year; counting it here too
  // would show that day in two years.
  auto end = MakeDate(year + 1, 1, *day);
  if (!end) return Failure{end.error()};
  return DateRange(*first, *end);
}

QueryOrError AllQuery() {
  return RecordQuery{"select * from conn" + std::string(kNewestFirst), {}, "", std::nullopt};
}

QueryOrError SummaryQuery(std::string_view billingDay) {
  auto day = ToInteger(billingDay);
  if (!day) return Failure{day.error()};
  // Checked here because the returned query is AllQuery's and carries no billing day of its own.
  if (*day < 1 || *day > 31)
    return Failure{Quoted(billingDay) + " is not a valid day of the month"};
  return AllQuery();
}

QueryOrError CustomQuery(const CustomFilter& filter) {
  std::string where;
  std::vector<std::string> patterns;
  if (!filter.userName.empty()) {
    where = "UserName like ? and ";
    patterns.push_back("%" + filter.userName + "%");
  }
  if (!filter.connectionName.empty()) {
    where += "NetName like ? and ";
    patterns.push_back("%" + filter.connectionName + "%");
  }
  // Adding a day to the end's date makes the whole last day count; with no pattern this plain date
  // range is the result.
  RecordQuery query = DateRange(filter.begin, filter.end.Date().AddDays(1));
  if (patterns.empty()) return query;
  query.sql = "select * from conn where " + where + std::string(kDateRange);
  // Patterns go first because their placeholders precede the date condition: user "a" and
  // connection "b" give {"%a%", "%b%", begin, day after end}.
  query.parameters.insert(query.parameters.begin(), patterns.begin(), patterns.end());
  // The rows are no longer all of those days, so the Date-only condition is dropped while the span
  // of days stays.
  query.wholeDays.reset();
  return query;
}

}  // namespace tallyra::ledgerly
