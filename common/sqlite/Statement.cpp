/*
 * Wraps one prepared statement on a borrowed connection handle. Binds go through Check, which
 * throws with the connection's message, and Step and Run turn sqlite3_step's codes into a row flag
 * or a DatabaseError. Named binds find the position through Index first.
 */
#include "common/sqlite/Statement.h"

#include <sqlite3.h>

namespace tallyra::sqlite {

void Statement::Finalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
  sqlite3_stmt* statement = nullptr;
  // The length is passed, so the view need not end in NUL.
  int code = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
  // Owned before Check throws; a failed prepare leaves it null.
  statement_.reset(statement);
  Check(code);
}

void Statement::Check(int code) const {
  if (code != SQLITE_OK) throw DatabaseError(sqlite3_errmsg(db_), code);
}

int Statement::Index(std::string_view name) const {
  // A name "id" becomes ":id"; a parameter written with another prefix is not found.
  std::string parameter(1, ':');
  parameter.append(name);
  int index = sqlite3_bind_parameter_index(statement_.get(), parameter.c_str());
  if (index == 0) throw DatabaseError("no parameter " + parameter, SQLITE_RANGE);
  return index;
}

void Statement::Bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view may end after the call.
  Check(sqlite3_bind_text(statement_.get(), index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT));
}

void Statement::Bind(int index, std::int64_t value) {
  Check(sqlite3_bind_int64(statement_.get(), index, value));
}

void Statement::Bind(int index, double value) {
  Check(sqlite3_bind_double(statement_.get(), index, value));
}

void Statement::Bind(std::string_view name, std::string_view text) { Bind(Index(name), text); }
void Statement::Bind(std::string_view name, std::int64_t value) { Bind(Index(name), value); }
void Statement::Bind(std::string_view name, double value) { Bind(Index(name), value); }

bool Statement::Step() {
  int code = sqlite3_step(statement_.get());
  if (code == SQLITE_ROW) return true;
  if (code == SQLITE_DONE) return false;
  // Any other code, including a busy timeout or an interrupt, throws.
  throw DatabaseError(sqlite3_errmsg(db_), code);
}

void Statement::Run() {
  // A first row is reported as misuse; the statement has already stepped onto it.
  if (Step()) throw DatabaseError("the statement returned rows", SQLITE_MISUSE);
}

int Statement::ColumnCount() const { return sqlite3_column_count(statement_.get()); }

std::string_view Statement::ColumnName(int column) const {
  const char* name = sqlite3_column_name(statement_.get(), column);
  return name ? name : "";
}

bool Statement::IsNull(int column) const {
  return sqlite3_column_type(statement_.get(), column) == SQLITE_NULL;
}

std::string Statement::Text(int column) const {
  auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement_.get(), column));
  // The length comes from sqlite3_column_bytes, taken after the text conversion, so embedded NULs
  // survive.
  return text ? std::string(text, sqlite3_column_bytes(statement_.get(), column)) : std::string();
}

std::int64_t Statement::Integer(int column) const {
  return sqlite3_column_int64(statement_.get(), column);
}

double Statement::Real(int column) const { return sqlite3_column_double(statement_.get(), column); }

std::int64_t Statement::FullScanSteps() const {
  // Reset flag 0 leaves the counter running.
  return sqlite3_stmt_status(statement_.get(), SQLITE_STMTSTATUS_FULLSCAN_STEP, 0);
}

}  // namespace tallyra::sqlite
