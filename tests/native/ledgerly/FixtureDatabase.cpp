#include "tests/native/ledgerly/FixtureDatabase.h"

#include <gtest/gtest.h>

#include <random>

namespace ledgerly::testing {

ProgramFolder::ProgramFolder() {
  std::random_device random;
  do {
    folder_ = std::filesystem::temp_directory_path() / ("ledgerly-" + std::to_string(random()));
  } while (!std::filesystem::create_directory(folder_));
  std::filesystem::create_directory(folder_ / "data");
}

ProgramFolder::~ProgramFolder() { std::filesystem::remove_all(folder_); }

FixtureDatabase::FixtureDatabase() {
  EXPECT_EQ(sqlite3_open(Path().c_str(), &db_), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db_,
                         "pragma journal_mode=wal;"
                         "create table conn (ID integer primary key autoincrement,"
                         " BeginTime text not null, EndTime text not null,"
                         " UseTimeI integer not null, UseTimeS text not null,"
                         " UseMin integer not null, NetName text not null,"
                         " DeviceName text not null, ClientIP text not null,"
                         " RecByteI real not null, RecByteS text not null,"
                         " SentByteI real not null, SentByteS text not null,"
                         " UserName text not null, Date text not null)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
}

FixtureDatabase::~FixtureDatabase() { sqlite3_close_v2(db_); }

long long FixtureDatabase::Add(const Session& s) {
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db_,
                     "insert into conn (BeginTime, EndTime, UseTimeI, UseTimeS, UseMin, NetName,"
                     " DeviceName, ClientIP, RecByteI, RecByteS, SentByteI, SentByteS, UserName,"
                     " Date) values (?1 || ' 08:30:05.000', ?1 || ' 09:00:00.250', ?2, '00:01:00',"
                     " ?3, ?4, '调制解调器', '10.0.0.2', ?5, '', ?6, '', ?7, ?1)",
                     -1, &insert, nullptr);
  sqlite3_bind_text(insert, 1, s.date.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_int64(insert, 2, s.seconds);
  sqlite3_bind_int64(insert, 3, s.minutes);
  sqlite3_bind_text(insert, 4, s.netName.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_double(insert, 5, s.received);
  sqlite3_bind_double(insert, 6, s.sent);
  sqlite3_bind_text(insert, 7, s.userName.c_str(), -1, SQLITE_TRANSIENT);
  int rc = sqlite3_step(insert);
  sqlite3_finalize(insert);
  EXPECT_EQ(rc, SQLITE_DONE) << sqlite3_errmsg(db_);
  return sqlite3_last_insert_rowid(db_);
}

void FixtureDatabase::AddMany(int count, const Session& session) {
  sqlite3_exec(db_, "begin", nullptr, nullptr, nullptr);
  for (int i = 0; i < count; ++i) Add(session);
  sqlite3_exec(db_, "commit", nullptr, nullptr, nullptr);
}

}  // namespace ledgerly::testing
