#pragma once
// A records database on disk, in the layout Recstash writes, for the
// viewer's tests.

#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace ledgerly::testing {

struct Session {
  std::string date;  // "YYYY-MM-DD"
  std::string userName = "user";
  std::string netName = "ADSL";
  long long seconds = 60;
  long long minutes = 1;
  double received = 0;
  double sent = 0;
};

class FixtureDatabase {
 public:
  // A fresh folder holding data/conn.dat with an empty table.
  FixtureDatabase();
  ~FixtureDatabase();

  // Appends through a connection of its own; returns the new ID.
  long long Add(const Session& session);
  void AddMany(int count, const Session& session);
  // With a trailing separator, as the viewer's program folder.
  std::string Folder() const {
    return folder_.string() + static_cast<char>(std::filesystem::path::preferred_separator);
  }
  std::string Path() const { return (folder_ / "data" / "conn.dat").string(); }
  sqlite3* Writer() const { return db_; }

 private:
  std::filesystem::path folder_;
  sqlite3* db_ = nullptr;
};

}  // namespace ledgerly::testing
