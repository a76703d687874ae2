/*
 * Wraps a SQLite connection and its prepared statements in owners that finalize or close them, and
 * turns every unsuccessful result code into a StoreError. A statement keeps the connection's raw
 * pointer to read its message, so it must not outlive the SqliteDatabase that prepared it.
 * Parameters are bound by name, with the ':' prefix added here.
 */
#include "recstash/SqliteDatabase.h"

#include <sqlite3.h>

#include <string>

#include "recstash/DataFolder.h"
#include "recstash/StoreError.h"

namespace tallyra::recstash {
namespace {

// With a connection, its latest message is used. Without one, as after an open that produced no
// handle, the generic text for the code is used.
[[noreturn]] void Fail(sqlite3* db, int code) {
  throw StoreError(db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
}

}  // namespace

void SqliteStatement::Finalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db) {
  sqlite3_stmt* statement = nullptr;
  int code = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
  // The statement is owned before Check, so it is finalized even when preparing fails and throws.
  statement_.reset(statement);
  Check(code);
}

int SqliteStatement::Index(std::string_view name) const {
  std::string parameter(1, ':');
  parameter.append(name);
  // Index 0 means the SQL has no parameter of that name; this is reported rather than binding
  // nothing.
  int index = sqlite3_bind_parameter_index(statement_.get(), parameter.c_str());
  if (index == 0) throw StoreError("no parameter " + parameter);
  return index;
}

void SqliteStatement::Check(int code) const {
  if (code != SQLITE_OK) Fail(db_, code);
}

void SqliteStatement::Bind(std::string_view name, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the view only has to live through this call.
  Check(sqlite3_bind_text(statement_.get(), Index(name), text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT));
}

void SqliteStatement::Bind(std::string_view name, std::int64_t value) {
  Check(sqlite3_bind_int64(statement_.get(), Index(name), value));
}

void SqliteStatement::Bind(std::string_view name, double value) {
  Check(sqlite3_bind_double(statement_.get(), Index(name), value));
}

void SqliteStatement::Run() {
  int code = sqlite3_step(statement_.get());
  // Any step result other than DONE counts as a failure, a returned row included.
  if (code != SQLITE_DONE) Fail(db_, code);
}

void SqliteDatabase::Closer::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

SqliteDatabase::SqliteDatabase(const std::filesystem::path& file, bool create) {
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
  sqlite3* db = nullptr;
  int code = sqlite3_open_v2(Utf8FromPath(file).c_str(), &db, flags, nullptr);
  // The handle is owned before the check because sqlite3_open_v2 can hand back a handle even when
  // it fails, and that handle still needs closing.
  db_.reset(db);
  if (code != SQLITE_OK) Fail(db, code);
  sqlite3_extended_result_codes(db, 1);
}

void SqliteDatabase::Execute(std::string_view sql) {
  char* message = nullptr;
  int code = sqlite3_exec(db_.get(), std::string(sql).c_str(), nullptr, nullptr, &message);
  if (code == SQLITE_OK) return;
  // The message belongs to SQLite and is copied before it is freed.
  std::string text = message ? message : sqlite3_errstr(code);
  sqlite3_free(message);
  throw StoreError(text);
}

}  // namespace tallyra::recstash
