/*
 * Builds the viewer tests' records database. The constructor opens a writing connection, switches
 * it to WAL journaling and creates the session table. Add inserts one row, AddMany wraps several
 * inserts in one transaction, and AddViewerAids adds the index and the day sums.
 */
#include "tests/native/ledgerly/FixtureDatabase.h"

#include "common/SessionTable.h"
#include "common/sqlite/Transaction.h"

namespace tallyra::ledgerly::testing {

// folder_ is declared before writer_, so the data folder already exists when the connection opens
// Path().
FixtureDatabase::FixtureDatabase()
    : writer_(Path(), tallyra::sqlite::OpenMode::ReadWriteCreate, std::chrono::milliseconds{0}) {
  writer_.Execute("pragma journal_mode=wal");
  writer_.Execute(tallyra::session_table::CreateTableSql());
}

long long FixtureDatabase::Add(const Session& s) {
  // The date bound to ?1 also prefixes the fixed begin and end times and fills Date, and UseTimeS
  // stays '00:01:00' whatever the seconds are.
  tallyra::sqlite::Statement insert = writer_.Prepare(
      "insert into conn (BeginTime, EndTime, UseTimeI, UseTimeS, UseMin, NetName,"
      " DeviceName, ClientIP, RecByteI, RecByteS, SentByteI, SentByteS, UserName,"
      " Date) values (?1 || ' 08:30:05.000', ?1 || ' 09:00:00.250', ?2, '00:01:00',"
      " ?3, ?4, '调制解调器', '10.0.0.2', ?5, '', ?6, '', ?7, ?1)");
  insert.Bind(1, s.date);
  insert.Bind(2, std::int64_t{s.seconds});
  insert.Bind(3, std::int64_t{s.minutes});
  insert.Bind(4, s.netName);
  insert.Bind(5, s.received);
  insert.Bind(6, s.sent);
  insert.Bind(7, s.userName);
  insert.Run();
  return writer_.LastInsertRowId();
}

void FixtureDatabase::AddMany(int count, const Session& session) {
  tallyra::sqlite::Transaction rows(writer_);
  for (int i = 0; i < count; ++i) Add(session);
  rows.Commit();
}

void FixtureDatabase::AddViewerAids() {
  writer_.Execute(tallyra::session_table::CreateDateIndexSql());
  writer_.Execute(tallyra::session_table::RebuildDaySumsSql());
}

}  // namespace tallyra::ledgerly::testing
