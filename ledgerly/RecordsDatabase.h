#pragma once
// The viewer's read-only connection to the records database. A result is
// read inside one snapshot (WAL) so its count, totals and pages agree, while
// Tallyra keeps appending.

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ledgerly/Record.h"
#include "ledgerly/Views.h"

struct sqlite3;

namespace ledgerly {

class DatabaseError : public std::runtime_error {
 public:
  DatabaseError(const std::string& message, bool aborted)
      : std::runtime_error(message), aborted_(aborted) {}
  bool Aborted() const { return aborted_; }

 private:
  bool aborted_;
};

struct Totals {
  std::int64_t count = 0;
  std::int64_t seconds = 0;
  std::int64_t minutes = 0;
  double received = 0;
  double sent = 0;
};

// Given the percentage done; returns true to abort the query.
using ProgressCallback = std::function<bool(int percent)>;

class RecordsDatabase {
 public:
  // Opens an existing database file for reading only; throws DatabaseError.
  explicit RecordsDatabase(const std::string& path);
  ~RecordsDatabase();
  RecordsDatabase(const RecordsDatabase&) = delete;
  RecordsDatabase& operator=(const RecordsDatabase&) = delete;

  // Starts a new snapshot and sums the whole result of `query`.
  Totals Run(const RecordQuery& query, const ProgressCallback& progress);
  // Rows [offset, offset + count) of `query` in the current snapshot.
  std::vector<Record> Fetch(const RecordQuery& query, std::int64_t offset, int count);
  // Every row of `query` in the current snapshot, in result order.
  void ForEach(const RecordQuery& query, const std::function<void(const Record&)>& visit);

 private:
  void Execute(const char* sql);
  void RenewSnapshot();
  std::int64_t EstimatedRows();

  struct Closer {
    void operator()(sqlite3* db) const;
  };
  std::unique_ptr<sqlite3, Closer> db_;
  bool wal_ = false;
  bool inSnapshot_ = false;
};

}  // namespace ledgerly
