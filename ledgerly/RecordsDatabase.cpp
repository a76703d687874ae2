#include "ledgerly/RecordsDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

namespace ledgerly {
namespace {

constexpr int kProgressPeriod = 20000;  // virtual machine steps between callbacks
constexpr int kBusyTimeoutMs = 5000;

struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

[[noreturn]] void Fail(sqlite3* db, int code) {
  throw DatabaseError(db ? sqlite3_errmsg(db) : sqlite3_errstr(code), code == SQLITE_INTERRUPT);
}

Statement Prepare(sqlite3* db, const std::string& sql, const std::vector<std::string>& texts) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &raw, nullptr);
  Statement statement(raw);
  if (rc != SQLITE_OK) Fail(db, rc);
  for (size_t i = 0; i < texts.size(); ++i) {
    rc = sqlite3_bind_text(raw, static_cast<int>(i + 1), texts[i].data(),
                           static_cast<int>(texts[i].size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) Fail(db, rc);
  }
  return statement;
}

bool Step(sqlite3* db, sqlite3_stmt* statement) {
  int rc = sqlite3_step(statement);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  Fail(db, rc);
}

std::string Text(sqlite3_stmt* statement, int column) {
  auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string(text, sqlite3_column_bytes(statement, column)) : std::string();
}

// Columns are matched to fields by name, whatever the table's column order.
void ReadRows(sqlite3* db, sqlite3_stmt* rows, const std::function<void(const Record&)>& visit) {
  int columns = sqlite3_column_count(rows);
  std::vector<int> fieldOf(columns, -1);
  for (int c = 0; c < columns; ++c) {
    const char* name = sqlite3_column_name(rows, c);
    for (size_t f = 0; f < kFieldCount; ++f)
      if (name &&
          sqlite3_stricmp(name, std::string(tallyra::session_table::kColumns[f].name).c_str()) == 0)
        fieldOf[c] = static_cast<int>(f);
  }
  Record record;
  while (Step(db, rows)) {
    for (int c = 0; c < columns; ++c)
      if (fieldOf[c] >= 0) record.values[fieldOf[c]] = Text(rows, c);
    visit(record);
  }
}

struct ProgressState {
  sqlite3_stmt* statement = nullptr;
  std::int64_t estimatedRows = 1;
  const ProgressCallback* callback = nullptr;
};

int OnProgress(void* context) {
  auto& state = *static_cast<ProgressState*>(context);
  std::int64_t scanned = sqlite3_stmt_status(state.statement, SQLITE_STMTSTATUS_FULLSCAN_STEP, 0);
  int percent =
      static_cast<int>(std::clamp<std::int64_t>(scanned * 100 / state.estimatedRows, 0, 100));
  try {
    return (*state.callback)(percent) ? 1 : 0;
  } catch (...) {
    return 1;
  }
}

}  // namespace

void RecordsDatabase::Closer::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

RecordsDatabase::RecordsDatabase(const std::string& path) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  db_.reset(raw);
  if (rc != SQLITE_OK) Fail(raw, rc);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  // Reading a large table through the page cache costs a system call a page.
  Execute("pragma mmap_size=1073741824");
  Statement mode = Prepare(raw, "pragma journal_mode", {});
  wal_ = Step(raw, mode.get()) && Text(mode.get(), 0) == "wal";
}

RecordsDatabase::~RecordsDatabase() = default;

void RecordsDatabase::Execute(const char* sql) {
  int rc = sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) Fail(db_.get(), rc);
}

// A read transaction in rollback-journal mode would hold off Tallyra's
// appends, so a snapshot is only kept open in WAL mode.
void RecordsDatabase::RenewSnapshot() {
  if (inSnapshot_) {
    inSnapshot_ = false;
    Execute("commit");
  }
  if (wal_) {
    Execute("begin");
    inSnapshot_ = true;
  }
}

std::int64_t RecordsDatabase::EstimatedRows() {
  Statement span = Prepare(db_.get(), "select max(ID) - min(ID) + 1 from conn", {});
  std::int64_t rows = Step(db_.get(), span.get()) ? sqlite3_column_int64(span.get(), 0) : 0;
  return std::max<std::int64_t>(rows, 1);
}

Totals RecordsDatabase::Run(const RecordQuery& query, const ProgressCallback& progress) {
  RenewSnapshot();
  sqlite3* db = db_.get();
  Statement sums = Prepare(db,
                           "select count(*), coalesce(sum(UseTimeI), 0), coalesce(sum(UseMin), 0), "
                           "total(RecByteI), total(SentByteI) from (" +
                               UnorderedSql(query) + ")",
                           query.parameters);
  ProgressState state{sums.get(), EstimatedRows(), &progress};
  sqlite3_progress_handler(db, kProgressPeriod, OnProgress, &state);
  struct Detach {
    sqlite3* db;
    ~Detach() { sqlite3_progress_handler(db, 0, nullptr, nullptr); }
  } detach{db};
  Totals totals;
  if (Step(db, sums.get())) {
    totals.count = sqlite3_column_int64(sums.get(), 0);
    totals.seconds = sqlite3_column_int64(sums.get(), 1);
    totals.minutes = sqlite3_column_int64(sums.get(), 2);
    totals.received = sqlite3_column_double(sums.get(), 3);
    totals.sent = sqlite3_column_double(sums.get(), 4);
  }
  return totals;
}

std::vector<Record> RecordsDatabase::Fetch(const RecordQuery& query, std::int64_t offset,
                                           int count) {
  Statement rows = Prepare(db_.get(), query.sql + " limit ? offset ?", query.parameters);
  int next = static_cast<int>(query.parameters.size());
  sqlite3_bind_int(rows.get(), next + 1, count);
  sqlite3_bind_int64(rows.get(), next + 2, offset);
  std::vector<Record> records;
  ReadRows(db_.get(), rows.get(), [&](const Record& record) { records.push_back(record); });
  return records;
}

void RecordsDatabase::ForEach(const RecordQuery& query,
                              const std::function<void(const Record&)>& visit) {
  Statement rows = Prepare(db_.get(), query.sql, query.parameters);
  ReadRows(db_.get(), rows.get(), visit);
}

}  // namespace ledgerly
