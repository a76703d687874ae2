/*
 * Tests build it on a file, creating the file only when asked, then call Query for every row or
 * Value for one cell. A SQL NULL comes back as the four letters NULL.
 */
#pragma once
// Reads a database the way an outside tool would: every value as text.

#include <filesystem>
#include <string>
#include <vector>

#include "common/sqlite/Database.h"
#include "tests/recstash/TempFolder.h"

namespace tallyra::testing {

class SqliteProbe {
 public:
  explicit SqliteProbe(const std::filesystem::path& file, bool create = false)
      : db_(Utf8(file), create ? sqlite::OpenMode::ReadWriteCreate : sqlite::OpenMode::ReadWrite) {}

  using Rows = std::vector<std::vector<std::string>>;

  // Throws sqlite::DatabaseError.
  Rows Query(const std::string& sql) {
    sqlite::Statement statement = db_.Prepare(sql);
    Rows rows;
    while (statement.Step()) {
      auto& row = rows.emplace_back();
      for (int i = 0; i < statement.ColumnCount(); ++i)
        row.push_back(statement.IsNull(i) ? "NULL" : statement.Text(i));
    }
    return rows;
  }

  // The first column of the first row; at() throws std::out_of_range when the query returns no
  // rows.
  std::string Value(const std::string& sql) { return Query(sql).at(0).at(0); }

 private:
  // u8string holds char8_t, so its bytes are copied into a plain std::string for the wrapper.
  static std::string Utf8(const std::filesystem::path& file) {
    std::u8string name = file.u8string();
    return std::string(name.begin(), name.end());
  }

  sqlite::Database db_;
};

}  // namespace tallyra::testing
