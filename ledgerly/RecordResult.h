#pragma once
// The current result as the grid sees it: a row count and rows fetched a
// page at a time, so memory stays flat however many rows match.

#include <cstdint>
#include <functional>
#include <vector>

#include "ledgerly/Record.h"
#include "ledgerly/Views.h"

namespace tallyra::ledgerly {

class RecordsDatabase;

class RecordResult {
 public:
  RecordResult(RecordsDatabase& database, RecordQuery query, std::int64_t rows);

  std::int64_t RowCount() const { return rows_; }
  // Row `index` (0 <= index < RowCount()); throws tallyra::sqlite::DatabaseError.
  const Record& At(std::int64_t index);
  // The rows in order, until `visit` returns false, without disturbing the
  // page the grid reads. May run on another thread than At.
  void ForEach(const std::function<bool(const Record&)>& visit);

 private:
  static constexpr int kPageRows = 256;

  RecordsDatabase& database_;
  RecordQuery query_;
  std::int64_t rows_;
  std::int64_t pageStart_ = -1;
  std::vector<Record> page_;
  Record empty_;
};

}  // namespace tallyra::ledgerly
