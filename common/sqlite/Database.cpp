/*
 * Wraps a SQLite connection: the constructor opens it with extended result codes and a busy
 * timeout, and Execute, Prepare and WatchProgress all use the one handle it owns. A ProgressWatch
 * registers a heap-held callback as the progress handler and unregisters it on destruction.
 */
#include "common/sqlite/Database.h"

#include <sqlite3.h>

namespace tallyra::sqlite {
namespace {

int FlagsOf(OpenMode mode) {
  switch (mode) {
    case OpenMode::ReadOnly:
      return SQLITE_OPEN_READONLY;
    case OpenMode::ReadWrite:
      return SQLITE_OPEN_READWRITE;
    case OpenMode::ReadWriteCreate:
      break;
  }
  return SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
}

// A watch that throws stops the statement as well.
int OnProgress(void* context) noexcept {
  try {
    return (*static_cast<std::function<bool()>*>(context))() ? 1 : 0;
  } catch (...) {
    // An exception must not reach SQLite's C code, so it stops the statement instead.
    return 1;
  }
}

}  // namespace

void Database::Closer::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

// Each connection is used by one thread only.
Database::Database(const std::string& path, OpenMode mode, std::chrono::milliseconds busyTimeout) {
  sqlite3* db = nullptr;
  int code = sqlite3_open_v2(path.c_str(), &db, FlagsOf(mode) | SQLITE_OPEN_NOMUTEX, nullptr);
  // Owned before the check, since SQLite can hand back a handle even on failure; throwing then
  // still closes it.
  db_.reset(db);
  if (code != SQLITE_OK) throw DatabaseError(db ? sqlite3_errmsg(db) : sqlite3_errstr(code), code);
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, static_cast<int>(busyTimeout.count()));
}

void Database::Execute(std::string_view sql) {
  char* message = nullptr;
  // Copied to gain the terminating NUL that sqlite3_exec needs.
  int code = sqlite3_exec(db_.get(), std::string(sql).c_str(), nullptr, nullptr, &message);
  if (code == SQLITE_OK) return;
  std::string text = message ? message : sqlite3_errstr(code);
  sqlite3_free(message);
  throw DatabaseError(text, code);
}

Statement Database::Prepare(std::string_view sql) { return Statement(db_.get(), sql); }

std::int64_t Database::LastInsertRowId() const { return sqlite3_last_insert_rowid(db_.get()); }

ProgressWatch Database::WatchProgress(int steps, std::function<bool()> interrupt) {
  return ProgressWatch(db_.get(), steps, std::move(interrupt));
}

ProgressWatch::ProgressWatch(sqlite3* db, int steps, std::function<bool()> interrupt)
    : interrupt_(new std::function<bool()>(std::move(interrupt)), Detacher{db}) {
  sqlite3_progress_handler(db, steps, OnProgress, interrupt_.get());
}

ProgressWatch::~ProgressWatch() = default;

void ProgressWatch::Detacher::operator()(std::function<bool()>* interrupt) const {
  // Detached before the delete so SQLite never calls a freed function.
  sqlite3_progress_handler(db, 0, nullptr, nullptr);
  delete interrupt;
}

}  // namespace tallyra::sqlite
