#pragma once
// Thin owners of a SQLite connection and statement; every failure becomes a
// StoreError carrying SQLite's message.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace tallyra::recstash {

class SqliteStatement {
 public:
  SqliteStatement(sqlite3* db, std::string_view sql);

  void Bind(std::string_view name, std::string_view text);
  void Bind(std::string_view name, std::int64_t value);
  void Bind(std::string_view name, double value);
  // Runs a statement that returns no rows.
  void Run();

 private:
  int Index(std::string_view name) const;
  void Check(int code) const;

  struct Finalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  sqlite3* db_;
  std::unique_ptr<sqlite3_stmt, Finalizer> statement_;
};

class SqliteDatabase {
 public:
  // `create`: make the file when it is missing.
  SqliteDatabase(const std::filesystem::path& file, bool create);

  void Execute(std::string_view sql);
  SqliteStatement Prepare(std::string_view sql) { return SqliteStatement(db_.get(), sql); }

 private:
  struct Closer {
    void operator()(sqlite3* db) const;
  };
  std::unique_ptr<sqlite3, Closer> db_;
};

}  // namespace tallyra::recstash
