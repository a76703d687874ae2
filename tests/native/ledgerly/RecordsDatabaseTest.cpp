/*
 * Tests RecordsDatabase on databases built by FixtureDatabase. Run counts and sums the rows of a
 * query and reports progress to a callback that can abort it. Fetch and RecordResult read the rows
 * back in result order. Several tests run the same queries before and after AddViewerAids, or
 * against a twin database that has the aids, so the results must not depend on whether the per-day
 * sums exist.
 */
#include "ledgerly/RecordsDatabase.h"

#include <gtest/gtest.h>

#include "ledgerly/RecordResult.h"
#include "tests/native/ledgerly/FixtureDatabase.h"

namespace tallyra::ledgerly {
namespace {

using tallyra::LocalDateTime;
using testing::FixtureDatabase;
using testing::Session;

// A progress callback that never aborts. A callback that returns true makes Run throw an
// interrupted error, as the progress test shows.
const ProgressCallback kNoAbort = [](int) { return false; };

// Collects, as strings in result order, the IDs of the records Fetch returns for the arguments 0
// and 1000. Each test compares them with an expected order.
std::vector<std::string> Ids(RecordsDatabase& db, const RecordQuery& query) {
  std::vector<std::string> ids;
  for (const Record& record : db.Fetch(query, 0, 1000)) ids.push_back(record[Field::ID]);
  return ids;
}

// Dereferences without a check, so callers pass only real dates.
LocalDateTime At(int y, int m, int d) { return *LocalDateTime::FromDate(y, m, d); }

TEST(RecordsDatabase, EachViewReturnsTheRowsOfItsDateRange) {
  FixtureDatabase fixture;
  for (const char* date : {"2004-01-20", "2004-01-21", "2004-02-20", "2004-02-21", "2004-03-10",
                           "2004-03-21", "2004-03-22", "2005-01-21", "2005-01-22"})
    fixture.Add({date});
  RecordsDatabase db(fixture.Path());
  // IDs follow insertion order: 2004-01-20 is 1 and 2005-01-22 is 9. With billing day 21,
  // 2004-03-10 lies in the month from 2004-02-21, which gives 4 and 5. Both 03-21 and 03-23 lie in
  // the month from 2004-03-21, which gives 6 and 7. The year around 2004-06-01 runs from
  // 2004-01-21, so it keeps 2 to 7 and drops 1, 8 and 9. The custom range includes both end days.
  struct Case {
    QueryOrError query;
    std::vector<std::string> ids;
  } cases[] = {
      {MonthQuery(At(2004, 3, 10), "21"), {"4", "5"}},
      {MonthQuery(At(2004, 3, 21), "21"), {"6", "7"}},
      {MonthQuery(At(2004, 3, 23), "21"), {"6", "7"}},
      {YearQuery(At(2004, 6, 1), "21"), {"2", "3", "4", "5", "6", "7"}},
      {DayQuery(At(2004, 3, 21)), {"6"}},
      {AllQuery(), {"9", "8", "7", "6", "5", "4", "3", "2", "1"}},
      {CustomQuery({"", "", At(2004, 2, 21), At(2004, 3, 10)}), {"4", "5"}},
  };
  // The same rows in the same order whether the writer added its index and
  // per-day sums or not.
  for (bool aids : {false, true}) {
    // The aids are added once and never removed, so the pass without them has to come first.
    if (aids) fixture.AddViewerAids();
    for (const Case& c : cases) {
      // The count from Run must equal the number of rows Fetch returns for the same query.
      EXPECT_EQ(db.Run(*c.query, kNoAbort).count, static_cast<long long>(c.ids.size()))
          << c.query->sql << " aids " << aids;
      EXPECT_EQ(Ids(db, *c.query), c.ids) << c.query->sql << " aids " << aids;
    }
  }
}

// Lets two Run results be compared field by field, for the plain and summed twins.
bool operator==(const Totals& a, const Totals& b) {
  return a.count == b.count && a.seconds == b.seconds && a.minutes == b.minutes &&
         a.received == b.received && a.sent == b.sent;
}

TEST(RecordsDatabase, PerDaySumsGiveTheTotalsOfTheRowsAsTheWriterChangesThem) {
  FixtureDatabase plain, summed;
  auto both = [&](const std::string& sql) {
    plain.Writer().Execute(sql);
    summed.Writer().Execute(sql);
  };
  auto add = [&](const Session& session) {
    plain.Add(session);
    summed.Add(session);
  };
  // The received amounts above 2^31 check that large values sum the same way with and without the
  // per-day sums.
  add({.date = "2004-03-20", .seconds = 61, .minutes = 2, .received = 3e9, .sent = 10});
  add({.date = "2004-03-21", .userName = "ab", .seconds = 7, .minutes = 1, .received = 4294967295});
  add({.date = "2004-03-21", .seconds = 3600, .minutes = 60, .received = 1, .sent = 20});
  summed.AddViewerAids();  // an older database: the rows are summed when the sums are made
  add({.date = "2004-03-22", .seconds = 5, .minutes = 1, .received = 100, .sent = 1});
  add({.date = "2004-03-21", .seconds = 9, .minutes = 1, .received = 2, .sent = 3});

  RecordsDatabase plainDb(plain.Path()), summedDb(summed.Path());
  const QueryOrError queries[] = {
      AllQuery(),
      DayQuery(At(2004, 3, 21)),
      MonthQuery(At(2004, 3, 21), "21"),
      YearQuery(At(2004, 3, 21), "1"),
      CustomQuery({"", "", At(2004, 3, 20), At(2004, 3, 21)}),
      CustomQuery({"a", "", At(2004, 3, 20), At(2004, 3, 22)}),
  };
  auto expectSameTotals = [&](const char* step) {
    for (const auto& query : queries)
      EXPECT_TRUE(plainDb.Run(*query, kNoAbort) == summedDb.Run(*query, kNoAbort))
          << step << ": " << query->sql;
  };
  expectSameTotals("appended");
  // Moves ID 2 from 03-21 to 03-22 with a new duration and byte count, then removes ID 3. This
  // tests that the sums follow updates and deletes as well as inserts.
  both("update conn set Date = '2004-03-22', UseTimeI = 1000, RecByteI = 5 where ID = 2");
  both("delete from conn where ID = 3");
  expectSameTotals("changed and removed");
  // 03-21 first held IDs 2, 3 and 5. After the move and the delete only ID 5 remains, so the count
  // is 1.
  EXPECT_EQ(summedDb.Run(*DayQuery(At(2004, 3, 21)), kNoAbort).count, 1);

  // The views of whole days read the sums, not the rows.
  summed.Writer().Execute("update conn_days set Rows = Rows + 100 where Date = '2004-03-20'");
  // Four rows are left (1, 2, 4, 5), and the 100 added to the 03-20 sum shows up here: 4 + 100 =
  // 104.
  EXPECT_EQ(summedDb.Run(*AllQuery(), kNoAbort).count, 104);
  // The query with a name pattern still counts from the rows, so the altered day sum does not
  // reach it.
  EXPECT_EQ(summedDb.Run(*queries[5], kNoAbort).count, 1);
}

TEST(RecordsDatabase, NamesMatchAsPatternsWithQuotesAsPlainCharacters) {
  FixtureDatabase fixture;
  // The names hold a quote, the LIKE wildcards % and _, and non-ASCII text, to check how each is
  // matched.
  for (const char* name : {"o'neil", "a%b", "a_b", "axb", "张三"})
    fixture.Add({.date = "2004-03-01", .userName = name, .netName = std::string("net ") + name});
  RecordsDatabase db(fixture.Path());
  // "'" finds only o'neil, so a quote is an ordinary character. "%" matches all five names. "a_b"
  // matches a%b, a_b and axb, because _ stands for any one character. The last case matches the
  // same three names in other letter case.
  struct Case {
    std::string user, net;
    std::vector<std::string> ids;
  } cases[] = {
      {"'", "", {"1"}},
      {"o'n", "o'n", {"1"}},
      {"%", "", {"1", "2", "3", "4", "5"}},
      {"a_b", "", {"2", "3", "4"}},
      {"", "net 张", {"5"}},
      {"A%B", "NET", {"2", "3", "4"}},  // letter case is ignored
  };
  for (const Case& c : cases) {
    // The begin and end are the same day, and the rows of that day are still found.
    auto query = CustomQuery({c.user, c.net, At(2004, 3, 1), At(2004, 3, 1)});
    EXPECT_EQ(Ids(db, *query), c.ids) << c.user << " / " << c.net;
  }
}

TEST(RecordsDatabase, TotalsSumTheWholeResult) {
  FixtureDatabase fixture;
  RecordsDatabase db(fixture.Path());
  // An empty table gives zero totals rather than an error.
  Totals empty = db.Run(*AllQuery(), kNoAbort);
  EXPECT_EQ(empty.count, 0);
  EXPECT_EQ(empty.seconds, 0);
  EXPECT_EQ(empty.received, 0);

  fixture.Add({.date = "2004-03-01", .seconds = 61, .minutes = 2, .received = 3e9, .sent = 10});
  fixture.Add({.date = "2004-03-02", .seconds = 3600, .minutes = 60, .received = 1, .sent = 20});
  Totals totals = db.Run(*AllQuery(), kNoAbort);
  EXPECT_EQ(totals.count, 2);
  EXPECT_EQ(totals.seconds, 3661);
  EXPECT_EQ(totals.minutes, 62);
  EXPECT_EQ(totals.received, 3e9 + 1);
  EXPECT_EQ(totals.sent, 30);
}

TEST(RecordsDatabase, AResultStaysTheSnapshotItWasCountedInWhileTallyraAppends) {
  FixtureDatabase fixture;
  fixture.AddMany(3, {"2004-03-01"});
  RecordsDatabase db(fixture.Path());
  // The result is given the count from Run and reads its rows later, within the snapshot it was
  // opened in.
  RecordResult result(db, *AllQuery(), db.Run(*AllQuery(), kNoAbort).count);
  ASSERT_EQ(result.At(0)[Field::ID], "3");
  // The writer is not held off by the open snapshot (it never waits).
  fixture.Add({"2004-03-02"});
  // While result is alive, Fetch through the same database still returns the three snapshot rows,
  // yet Run counts the appended fourth.
  EXPECT_EQ(Ids(db, *AllQuery()), (std::vector<std::string>{"3", "2", "1"}));
  EXPECT_EQ(db.Run(*AllQuery(), kNoAbort).count, 4);
}

TEST(RecordsDatabase, PagesAreFetchedOnDemandInResultOrder) {
  FixtureDatabase fixture;
  fixture.AddMany(1000, {"2004-03-01"});
  RecordsDatabase db(fixture.Path());
  RecordResult result(db, *AllQuery(), db.Run(*AllQuery(), kNoAbort).count);
  EXPECT_EQ(result.RowCount(), 1000);
  // The rows come newest first, so index i holds ID 1000 - i; index 300 is ID 700. Reading index
  // 999, then 0, then 300 jumps between pages out of order.
  EXPECT_EQ(result.At(999)[Field::ID], "1");
  EXPECT_EQ(result.At(0)[Field::ID], "1000");
  EXPECT_EQ(result.At(300)[Field::ID], "700");
  EXPECT_EQ(result.At(300)[Field::BeginTime], "2004-03-01 08:30:05.000");
  EXPECT_EQ(result.At(300)[Field::DeviceName], "调制解调器");
}

TEST(RecordsDatabase, ProgressRisesAndAnAbortStopsTheQuery) {
  FixtureDatabase fixture;
  fixture.AddMany(20000, {"2004-03-01"});
  RecordsDatabase db(fixture.Path());
  std::vector<int> seen;
  // Records each percent reported. The sequence must never fall and must end above zero.
  db.Run(*AllQuery(), [&](int percent) {
    seen.push_back(percent);
    return false;
  });
  ASSERT_FALSE(seen.empty());
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_GT(seen.back(), 0);

  try {
    // A callback that always aborts makes Run throw with Interrupted() true. The next Run on the
    // same database still counts every row.
    db.Run(*AllQuery(), [](int) { return true; });
    FAIL() << "not aborted";
  } catch (const tallyra::sqlite::DatabaseError& error) {
    EXPECT_TRUE(error.Interrupted());
  }
  EXPECT_EQ(db.Run(*AllQuery(), kNoAbort).count, 20000);
}

TEST(RecordsDatabase, ErrorsCarryTheEngineMessage) {
  // Opening a file in a folder that does not exist throws from the constructor.
  EXPECT_THROW(RecordsDatabase("/nonexistent/folder/conn.dat"), tallyra::sqlite::DatabaseError);
  FixtureDatabase fixture;
  // With the table dropped, Run fails with the engine's own message, and the failure is not
  // flagged as an interruption.
  fixture.Writer().Execute("drop table conn");
  RecordsDatabase db(fixture.Path());
  try {
    db.Run(*AllQuery(), kNoAbort);
    FAIL() << "no error";
  } catch (const tallyra::sqlite::DatabaseError& error) {
    EXPECT_FALSE(error.Interrupted());
    EXPECT_STREQ(error.what(), "no such table: conn");
  }
}

}  // namespace
}  // namespace tallyra::ledgerly
