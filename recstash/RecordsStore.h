#pragma once
// The session table on SQLite: schema, connection settings and the one
// durable transaction per appended row.

#include <filesystem>
#include <string_view>

#include "common/ConnectionData.h"
#include "common/RecordsRepair.h"

namespace tallyra::recstash {

// Both mend what would keep the row out, and say what they mended:
// - a database file that SQLite cannot read (not a database, damaged), a
//   folder in its place, or a table without its ID column: moved aside
//   under its name and `date` (see MoveAside), and a fresh one made;
// - a table that lacks other columns: they are added.
// Rows and columns that are there are never changed or removed.

// Creates the database file and the table `conn` when missing. Throws
// StoreError or sqlite::DatabaseError.
[[nodiscard]] RecordsRepair CreateTable(const std::filesystem::path& databaseFile,
                                        std::string_view date);

// Appends one row; texts must already fit their columns. The table is made
// first when missing. A row equal in every column to one the table holds is
// not stored twice (see Append in the source). Throws StoreError or sqlite::DatabaseError; then
// nothing is stored.
[[nodiscard]] RecordsRepair AppendRow(const std::filesystem::path& databaseFile,
                                      std::string_view date, const SessionRecord& record,
                                      std::string_view userName);

}  // namespace tallyra::recstash
