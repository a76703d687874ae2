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

// A fresh program folder with its data folder, removed with all it holds.
class ProgramFolder {
 public:
  ProgramFolder();
  ~ProgramFolder();
  ProgramFolder(const ProgramFolder&) = delete;
  ProgramFolder& operator=(const ProgramFolder&) = delete;

  // With a trailing separator, as the viewer's program folder.
  std::string Path() const {
    return folder_.string() + static_cast<char>(std::filesystem::path::preferred_separator);
  }
  std::filesystem::path DatabaseFile() const { return folder_ / "data" / "conn.dat"; }

 private:
  std::filesystem::path folder_;
};

class FixtureDatabase {
 public:
  // A fresh folder holding data/conn.dat with an empty table.
  FixtureDatabase();
  ~FixtureDatabase();

  // Appends through a connection of its own; returns the new ID.
  long long Add(const Session& session);
  void AddMany(int count, const Session& session);
  std::string Folder() const { return folder_.Path(); }
  std::string Path() const { return folder_.DatabaseFile().string(); }
  sqlite3* Writer() const { return db_; }

 private:
  ProgramFolder folder_;
  sqlite3* db_ = nullptr;
};

}  // namespace ledgerly::testing
