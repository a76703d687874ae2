#pragma once
// A connection to one SQLite database file. Every connection of the suite
// is opened here, so all of them wait the same time for another
// connection's lock.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "common/sqlite/Statement.h"

struct sqlite3;

namespace tallyra::sqlite {

// How long a call waits for another connection (a writer, or a checkpoint)
// before it fails with SQLITE_BUSY.
inline constexpr std::chrono::milliseconds kBusyTimeout{5000};

enum class OpenMode {
  ReadOnly,
  ReadWrite,
  ReadWriteCreate,  // the file is made when it is missing
};

class ProgressWatch;

class Database {
 public:
  // `path` is UTF-8. Throws DatabaseError.
  Database(const std::string& path, OpenMode mode,
           std::chrono::milliseconds busyTimeout = kBusyTimeout);

  // Runs one or more statements that return no rows.
  void Execute(std::string_view sql);
  Statement Prepare(std::string_view sql);
  std::int64_t LastInsertRowId() const;

  // While the result lives, `interrupt` is asked every `steps` virtual
  // machine steps of a statement; true stops the statement, which then fails
  // with an interrupted DatabaseError. One watch at a time.
  [[nodiscard]] ProgressWatch WatchProgress(int steps, std::function<bool()> interrupt);

 private:
  friend class Transaction;
  friend class ProgressWatch;

  struct Closer {
    void operator()(sqlite3* db) const;
  };
  std::unique_ptr<sqlite3, Closer> db_;
};

class ProgressWatch {
 public:
  ProgressWatch(ProgressWatch&&) noexcept = default;
  ProgressWatch& operator=(ProgressWatch&&) = delete;
  ~ProgressWatch();

 private:
  friend class Database;
  ProgressWatch(sqlite3* db, int steps, std::function<bool()> interrupt);

  struct Detacher {
    sqlite3* db;
    void operator()(std::function<bool()>* interrupt) const;
  };
  std::unique_ptr<std::function<bool()>, Detacher> interrupt_;
};

}  // namespace tallyra::sqlite
