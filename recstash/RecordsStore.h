#pragma once
// The session table on SQLite: schema, connection settings and the one
// durable transaction per appended row.

#include <filesystem>
#include <string_view>

#include "common/ConnectionData.h"

namespace tallyra::recstash {

// Creates the database file and the table `conn` when missing; an existing
// table is left exactly as it is. Throws StoreError.
void CreateTable(const std::filesystem::path& databaseFile);

// Appends one row; texts must already fit their columns. The table is made
// first when missing. Throws StoreError; then nothing is stored.
void AppendRow(const std::filesystem::path& databaseFile, const SessionRecord& record,
               std::string_view userName);

}  // namespace tallyra::recstash
