#pragma once
// The viewer's read-only connection to the records database. A result is
// read inside one snapshot (WAL) so its count, totals and pages agree, while
// Tallyra keeps appending.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/LocalDateTime.h"
#include "common/sqlite/Transaction.h"
#include "ledgerly/Record.h"
#include "ledgerly/Views.h"

namespace tallyra::ledgerly {

// Every method throws tallyra::sqlite::DatabaseError; an aborted query's
// error is Interrupted().

struct Totals {
  std::int64_t count = 0;
  std::int64_t seconds = 0;
  std::int64_t minutes = 0;
  double received = 0;
  double sent = 0;
};

// The sums of one day's rows.
struct DaySum {
  tallyra::LocalDateTime day;  // at 00:00
  Totals sums;
};

// Given the percentage done; returns true to abort the query.
using ProgressCallback = std::function<bool(int percent)>;

class RecordsDatabase {
 public:
  // Opens an existing database file for reading only.
  explicit RecordsDatabase(const std::string& path);

  // Starts a new snapshot and sums the whole result of `query`: from the
  // per-day sums when it holds whole days and the database has them.
  Totals Run(const RecordQuery& query, const ProgressCallback& progress);
  // The rows of `query` in the current snapshot summed per day, oldest day
  // first: from the per-day sums when it holds whole days and the database
  // has them. Days without rows are left out.
  std::vector<DaySum> SumsByDay(const RecordQuery& query);
  // Rows [offset, offset + count) of `query` in the current snapshot.
  std::vector<Record> Fetch(const RecordQuery& query, std::int64_t offset, int count);
  // The rows of `query` in the current snapshot, in result order, until
  // `visit` returns false. One thread may run it while another fetches.
  void ForEach(const RecordQuery& query, const std::function<bool(const Record&)>& visit);

 private:
  void RenewSnapshot();
  bool HasDaySums();
  std::int64_t EstimatedRows();

  tallyra::sqlite::Database db_;
  bool wal_ = false;
  std::optional<tallyra::sqlite::Transaction> snapshot_;
};

}  // namespace tallyra::ledgerly
