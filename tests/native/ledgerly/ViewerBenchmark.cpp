// The query layer on a large table: the totals of "所有记录" and the rows of
// its first screen. Not a test; run by hand, best in a Release build.

#include <benchmark/benchmark.h>

#include "ledgerly/RecordResult.h"
#include "ledgerly/RecordsDatabase.h"
#include "tests/native/ledgerly/FixtureDatabase.h"

namespace tallyra::ledgerly {
namespace {

// The number of rows in the shared table, and the number read as one screen of the grid.
constexpr int kRows = 1'000'000;
constexpr int kScreenRows = 40;

// The static lambda fills the table once, on the first call, so every benchmark shares one
// million-row database that has the aids. The first call comes before any timed loop.
testing::FixtureDatabase& Table() {
  static testing::FixtureDatabase fixture;
  static bool filled = [] {
    fixture.AddMany(kRows, {.date = "2010-06-01",
                            .netName = "宽带连接",
                            .seconds = 3600,
                            .minutes = 60,
                            .received = 123456789,
                            .sent = 2345678});
    fixture.AddViewerAids();  // as Recstash leaves the database
    return true;
  }();
  (void)filled;
  return fixture;
}

const ProgressCallback kNoAbort = [](int) { return false; };

void AllRecordsTotals(benchmark::State& state) {
  // The database is opened outside the loop, so only the query itself is timed.
  RecordsDatabase db(Table().Path());
  for (auto _ : state) benchmark::DoNotOptimize(db.Run(*AllQuery(), kNoAbort));
}
BENCHMARK(AllRecordsTotals)->Unit(benchmark::kMillisecond);

void AllRecordsFirstScreen(benchmark::State& state) {
  RecordsDatabase db(Table().Path());
  for (auto _ : state) {
    // Each iteration counts the rows again and opens a new result, so the time covers the count
    // plus reading the first screen.
    RecordResult result(db, *AllQuery(), db.Run(*AllQuery(), kNoAbort).count);
    for (int row = 0; row < kScreenRows; ++row) benchmark::DoNotOptimize(result.At(row));
  }
}
BENCHMARK(AllRecordsFirstScreen)->Unit(benchmark::kMillisecond);

void LastScreenAfterScrolling(benchmark::State& state) {
  RecordsDatabase db(Table().Path());
  // The count runs once, before the timing. Each iteration then opens a fresh result and reads
  // only the last row, which times a jump straight to the end.
  RecordResult result(db, *AllQuery(), db.Run(*AllQuery(), kNoAbort).count);
  for (auto _ : state) {
    RecordResult fresh(db, *AllQuery(), result.RowCount());
    benchmark::DoNotOptimize(fresh.At(result.RowCount() - 1));
  }
}
BENCHMARK(LastScreenAfterScrolling)->Unit(benchmark::kMillisecond);

void YearViewTotals(benchmark::State& state) {
  RecordsDatabase db(Table().Path());
  // Every row shares one date within this year, so the year view covers the whole table.
  auto query = *YearQuery(*tallyra::LocalDateTime::FromDate(2010, 6, 1), "21");
  for (auto _ : state) benchmark::DoNotOptimize(db.Run(query, kNoAbort));
}
BENCHMARK(YearViewTotals)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tallyra::ledgerly

BENCHMARK_MAIN();
