#pragma once
// The five views of the session table: their SQL, parameters and titles.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/LocalDateTime.h"
#include "ledgerly/Outcome.h"

namespace tallyra::ledgerly {

// Summary: "按月汇总", the billing months of all records.
enum class View { Day, Month, Year, All, Custom, Summary };

inline constexpr std::string_view kPlainTitle = "TallyraXP - 上网记录查询器";
std::string ViewTitle(View view);

// The days from `first` up to, not including, `end`, both at 00:00.
struct DaySpan {
  tallyra::LocalDateTime first, end;
  friend bool operator==(const DaySpan&, const DaySpan&) = default;
};

// One SQL text with every value bound as a text parameter, in order.
struct RecordQuery {
  std::string sql;
  std::vector<std::string> parameters;
  // When the rows are all those of some days: the condition on Date alone
  // that picks those days, over the same parameters ("": every day).
  std::optional<std::string> wholeDays;
  // The days the rows are taken from; none when every day's are.
  std::optional<DaySpan> days;
  friend bool operator==(const RecordQuery&, const RecordQuery&) = default;
};

// The same rows without their order, for counting and summing them.
std::string UnorderedSql(const RecordQuery& query);

struct CustomFilter {
  std::string userName;
  std::string connectionName;
  tallyra::LocalDateTime begin;
  tallyra::LocalDateTime end;
};

// A failed conversion (billing day not a number, or not 1..31) gives its
// message and no query.
using QueryOrError = Outcome<RecordQuery>;

QueryOrError DayQuery(tallyra::LocalDateTime now);
// The billing month holding `now`, the one the tray program is counting.
QueryOrError MonthQuery(tallyra::LocalDateTime now, std::string_view billingDay);
// From January's billing day of this year up to next January's.
QueryOrError YearQuery(tallyra::LocalDateTime now, std::string_view billingDay);
QueryOrError AllQuery();
// All records, for the summary by billing month; fails when the billing day
// is not a number from 1 to 31.
QueryOrError SummaryQuery(std::string_view billingDay);
QueryOrError CustomQuery(const CustomFilter& filter);

// The integer conversion used for the billing day and the start-up argument.
Outcome<int> ToInteger(std::string_view text);

}  // namespace tallyra::ledgerly
