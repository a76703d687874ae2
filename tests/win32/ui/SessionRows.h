#pragma once
// The session rows a test's Tallyra.exe appended to its conn.dat.

#include <filesystem>
#include <string>
#include <vector>

#include "common/win32/Wide.h"
#include "tests/recstash/SqliteProbe.h"

namespace tallyra::e2e {

struct SessionRow {
  int useTimeI = 0;
  int useMin = 0;
  std::string netName, clientIp, date;
};

// The rows of conn.dat in the order they were appended.
// Empty while the database cannot be read yet.
inline std::vector<SessionRow> ReadSessions(const std::string& database) {
  std::vector<SessionRow> rows;
  try {
    testing::SqliteProbe probe(std::filesystem::path(tallyra::win32::ToWide(database)));
    for (const auto& row :
         probe.Query("select UseTimeI, UseMin, NetName, ClientIP, Date from conn order by rowid")) {
      auto text = [&](int column) { return row[column] == "NULL" ? std::string() : row[column]; };
      rows.push_back({std::stoi(row[0]), std::stoi(row[1]), text(2), text(3), text(4)});
    }
  } catch (const sqlite::DatabaseError&) {
    return {};
  }
  return rows;
}

}  // namespace tallyra::e2e
