/*
 * Reads the session table over a read-only connection. Each Run renews a WAL snapshot, so the
 * totals, per-day sums, page fetches and full walks that follow all see the same rows. Run and
 * SumsByDay read the per-day summary table when the query covers whole days and every summary
 * object exists; otherwise they aggregate the query's own rows. SQL comes from the RecordQuery
 * with its text parameters bound in order, and result columns are mapped to Record fields by name.
 */
#include "ledgerly/RecordsDatabase.h"

#include <algorithm>
#include <cctype>

#include "common/SessionTable.h"

namespace tallyra::ledgerly {
namespace {

using tallyra::sqlite::Database;
using tallyra::sqlite::Statement;

constexpr int kProgressPeriod = 20000;  // virtual machine steps between callbacks

Statement Prepare(Database& db, const std::string& sql, const std::vector<std::string>& texts) {
  Statement statement = db.Prepare(sql);
  for (std::size_t i = 0; i < texts.size(); ++i)
    statement.Bind(static_cast<int>(i + 1), std::string_view(texts[i]));
  return statement;
}

bool SameName(std::string_view a, std::string_view b) {
  // Compares names ASCII case-insensitively; names of different length are unequal.
  return std::ranges::equal(
      a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// Columns are matched to fields by name, whatever the table's column order.
void ReadRows(Statement& rows, const std::function<bool(const Record&)>& visit) {
  int columns = rows.ColumnCount();
  // -1 marks result columns with no matching field, and they are skipped.
  std::vector<int> fieldOf(columns, -1);
  for (int c = 0; c < columns; ++c)
    for (std::size_t f = 0; f < kFieldCount; ++f)
      if (SameName(rows.ColumnName(c), tallyra::session_table::kColumns[f].name))
        fieldOf[c] = static_cast<int>(f);
  // One record is reused for every row, so fields absent from the result stay empty and visit must
  // copy what it keeps.
  Record record;
  while (rows.Step()) {
    for (int c = 0; c < columns; ++c)
      if (fieldOf[c] >= 0) record.values[fieldOf[c]] = rows.Text(c);
    if (!visit(record)) return;
  }
}

// The row count and the four sums, in that order from column `first` on.
Totals SumsAt(Statement& sums, int first) {
  return {sums.Integer(first), sums.Integer(first + 1), sums.Integer(first + 2),
          sums.Real(first + 3), sums.Real(first + 4)};
}

// A statement that yields no row gives all-zero totals.
Totals Sums(Statement& sums) { return sums.Step() ? SumsAt(sums, 0) : Totals{}; }

// coalesce turns the null sum over no rows into 0. total() already returns 0.0 for no rows, and as
// a real it suits byte counts.
constexpr std::string_view kSumColumns =
    "count(*), coalesce(sum(UseTimeI), 0), coalesce(sum(UseMin), 0), total(RecByteI), "
    "total(SentByteI)";

std::string FromTable(std::string_view columns) {
  return "select " + std::string(columns) + " from " + std::string(tallyra::session_table::kTable);
}

}  // namespace

RecordsDatabase::RecordsDatabase(const std::string& path)
    : db_(path, tallyra::sqlite::OpenMode::ReadOnly) {
  Statement mode = db_.Prepare("pragma journal_mode");
  // The journal mode is read once at open, and only WAL mode gets snapshots.
  wal_ = mode.Step() && mode.Text(0) == "wal";
}

// A read transaction in rollback-journal mode would hold off Tallyra's
// appends, so a snapshot is only kept open in WAL mode.
void RecordsDatabase::RenewSnapshot() {
  if (snapshot_) {
    // Ending the old read transaction first lets the new snapshot see rows appended since.
    snapshot_->Commit();
    snapshot_.reset();
  }
  if (wal_) snapshot_.emplace(db_);
}

std::int64_t RecordsDatabase::EstimatedRows() {
  Statement span = db_.Prepare(FromTable("max(ID) - min(ID) + 1"));
  std::int64_t rows = span.Step() ? span.Integer(0) : 0;
  // At least 1, since Run divides by it.
  return std::max<std::int64_t>(rows, 1);
}

bool RecordsDatabase::HasDaySums() {
  Statement present = db_.Prepare(tallyra::session_table::CountDaySumsObjectsSql());
  // Day sums are used only when the count of their objects matches the full expected number.
  return present.Step() && present.Integer(0) == tallyra::session_table::kDaySumsObjects;
}

Totals RecordsDatabase::Run(const RecordQuery& query, const ProgressCallback& progress) {
  RenewSnapshot();
  if (query.wholeDays && HasDaySums()) {
    // An empty condition means every day, with no where clause.
    std::string where = query.wholeDays->empty() ? "" : " where " + *query.wholeDays;
    Statement sums = Prepare(db_,
                             "select coalesce(sum(Rows), 0), coalesce(sum(UseTimeI), 0), "
                             "coalesce(sum(UseMin), 0), total(RecByteI), total(SentByteI) from " +
                                 std::string(tallyra::session_table::kDaySums) + where,
                             query.parameters);
    return Sums(sums);
  }
  Statement sums =
      Prepare(db_, "select " + std::string(kSumColumns) + " from (" + UnorderedSql(query) + ")",
              query.parameters);
  // The percentage is scan steps against the ID span: 5000 steps over an estimate of 20000 shows
  // 25, clamped to 0..100.
  const std::int64_t estimate = EstimatedRows();
  // The watch stays in place while Sums steps the query. A true from progress aborts it, and the
  // error reports Interrupted().
  auto watch = db_.WatchProgress(kProgressPeriod, [&] {
    return progress(
        static_cast<int>(std::clamp<std::int64_t>(sums.FullScanSteps() * 100 / estimate, 0, 100)));
  });
  return Sums(sums);
}

std::vector<DaySum> RecordsDatabase::SumsByDay(const RecordQuery& query) {
  std::string sql;
  if (query.wholeDays && HasDaySums()) {
    std::string where = query.wholeDays->empty() ? "" : " where " + *query.wholeDays;
    sql = "select Date, Rows, UseTimeI, UseMin, RecByteI, SentByteI from " +
          std::string(tallyra::session_table::kDaySums) + where + " order by Date";
  } else {
    // The same sums as Run, one row per distinct Date, oldest first.
    sql = "select Date, " + std::string(kSumColumns) + " from (" + UnorderedSql(query) +
          ") group by Date order by Date";
  }
  Statement days = Prepare(db_, sql, query.parameters);
  std::vector<DaySum> sums;
  while (days.Step()) {
    // A row whose Date is not a day (written by some other tool) has no bar.
    if (auto day = tallyra::ParseIsoDateTime(days.Text(0)))
      sums.push_back({day->Date(), SumsAt(days, 1)});
  }
  return sums;
}

std::vector<Record> RecordsDatabase::Fetch(const RecordQuery& query, std::int64_t offset,
                                           int count) {
  // limit and offset are bound after the query's own parameters, at indexes n+1 and n+2.
  Statement rows = Prepare(db_, query.sql + " limit ? offset ?", query.parameters);
  int next = static_cast<int>(query.parameters.size());
  rows.Bind(next + 1, std::int64_t{count});
  rows.Bind(next + 2, offset);
  std::vector<Record> records;
  // Copies each row out, because ReadRows reuses one record.
  ReadRows(rows, [&](const Record& record) {
    records.push_back(record);
    return true;
  });
  return records;
}

void RecordsDatabase::ForEach(const RecordQuery& query,
                              const std::function<bool(const Record&)>& visit) {
  Statement rows = Prepare(db_, query.sql, query.parameters);
  ReadRows(rows, visit);
}

}  // namespace tallyra::ledgerly
