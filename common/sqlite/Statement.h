#pragma once
// One prepared SQLite statement. Parameters are bound by position (from 1)
// or by name (":name", given without the colon); every failure throws
// DatabaseError.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "common/sqlite/DatabaseError.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tallyra::sqlite {

class Statement {
 public:
  Statement(sqlite3* db, std::string_view sql);

  void Bind(int index, std::string_view text);
  void Bind(int index, std::int64_t value);
  void Bind(int index, double value);
  void Bind(std::string_view name, std::string_view text);
  void Bind(std::string_view name, std::int64_t value);
  void Bind(std::string_view name, double value);

  // Moves to the next row: true when there is one, false when the statement
  // is done.
  bool Step();
  // Runs a statement that returns no rows.
  void Run();

  int ColumnCount() const;
  std::string_view ColumnName(int column) const;
  bool IsNull(int column) const;
  // The value as text (SQLite's conversion for numbers); empty for NULL.
  std::string Text(int column) const;
  std::int64_t Integer(int column) const;
  double Real(int column) const;
  // Rows a full table scan has stepped through so far.
  std::int64_t FullScanSteps() const;

 private:
  int Index(std::string_view name) const;
  void Check(int code) const;

  struct Finalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  sqlite3* db_;
  std::unique_ptr<sqlite3_stmt, Finalizer> statement_;
};

}  // namespace tallyra::sqlite
