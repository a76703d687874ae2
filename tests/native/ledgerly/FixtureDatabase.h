#pragma once
// A records database on disk, in the layout Recstash writes, for the
// viewer's tests.

#include <filesystem>
#include <string>

#include "common/sqlite/Database.h"
#include "tests/recstash/TempFolder.h"

namespace tallyra::ledgerly::testing {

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
  ProgramFolder() { std::filesystem::create_directory(folder_.Path() / "data"); }

  // With a trailing separator, as the viewer's program folder.
  std::string Path() const {
    return folder_.Path().string() + static_cast<char>(std::filesystem::path::preferred_separator);
  }
  std::filesystem::path DatabaseFile() const { return folder_.Path() / "data" / "conn.dat"; }

 private:
  tallyra::testing::TempFolder folder_;
};

class FixtureDatabase {
 public:
  // A fresh folder holding data/conn.dat with an empty table.
  FixtureDatabase();

  // Appends through a connection of its own; returns the new ID.
  long long Add(const Session& session);
  void AddMany(int count, const Session& session);
  // The index and per-day sums that Recstash adds to the table.
  void AddViewerAids();
  std::string Folder() const { return folder_.Path(); }
  std::string Path() const { return folder_.DatabaseFile().string(); }
  // The writer never waits for a lock, so a test sees at once when a reader
  // holds it off.
  tallyra::sqlite::Database& Writer() { return writer_; }

 private:
  ProgramFolder folder_;
  tallyra::sqlite::Database writer_;
};

}  // namespace tallyra::ledgerly::testing
