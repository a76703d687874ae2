/*
 * Exercises CreatDbCall and InsertDataCall on a real SQLite file in the fixture's temporary
 * program folder, checking the outcome through SqliteProbe. The tests cover making the data folder
 * and table, mending an older table by adding the columns it lacks, the stored form of a row and
 * its per-day sums, and cutting over-long texts. They also cover WAL behaviour beside a reader and
 * over many calls, the kFailure result on bad input or a missing program folder, and the error
 * EnsureDataFolder throws.
 */
#include "recstash/StoreCalls.h"

#include <gtest/gtest.h>

#include <limits>

#include "common/posix/GbkCodec.h"
#include "recstash/DataFolder.h"
#include "recstash/StoreError.h"
#include "tests/native/recstash/StoreFixture.h"

namespace tallyra::recstash {
namespace {

TEST_F(StoreCallsTest, CreatDbMakesTheFolderAndTheTableAsDescribed) {
  ASSERT_EQ(CreatDbCall(host).code, kSuccess);
  ASSERT_TRUE(std::filesystem::exists(Database()));
  SqliteProbe probe(Database());
  // notnull is quoted because it is also an SQLite keyword.
  Rows columns = probe.Query("SELECT name, type, \"notnull\", pk FROM pragma_table_info('conn')");
  // Every column is NOT NULL, only ID is the key, and both byte counts are stored as REAL.
  Rows expected = {{"ID", "INTEGER", "1", "1"},     {"BeginTime", "TEXT", "1", "0"},
                   {"EndTime", "TEXT", "1", "0"},   {"UseTimeI", "INTEGER", "1", "0"},
                   {"UseTimeS", "TEXT", "1", "0"},  {"UseMin", "INTEGER", "1", "0"},
                   {"NetName", "TEXT", "1", "0"},   {"DeviceName", "TEXT", "1", "0"},
                   {"ClientIP", "TEXT", "1", "0"},  {"RecByteI", "REAL", "1", "0"},
                   {"RecByteS", "TEXT", "1", "0"},  {"SentByteI", "REAL", "1", "0"},
                   {"SentByteS", "TEXT", "1", "0"}, {"UserName", "TEXT", "1", "0"},
                   {"Date", "TEXT", "1", "0"}};
  EXPECT_EQ(columns, expected);
  // The key is declared as a constraint named ID with AUTOINCREMENT.
  EXPECT_NE(probe.Value("SELECT sql FROM sqlite_schema WHERE name = 'conn'")
                .find("CONSTRAINT \"ID\" PRIMARY KEY AUTOINCREMENT"),
            std::string::npos);
  // The journal mode is kept in the file, so a fresh connection still reads wal.
  EXPECT_EQ(probe.Value("PRAGMA journal_mode"), "wal");
}

TEST_F(StoreCallsTest, CreatDbKeepsAnExistingTableAndItsRowsAndAddsMissingColumns) {
  std::filesystem::create_directory(folder.Path() / "data");
  {
    SqliteProbe probe(Database(), true);
    // An older table with a Note column the records table doesn't have; Note and its row must
    // survive.
    probe.Query("CREATE TABLE conn (ID INTEGER PRIMARY KEY, BeginTime TEXT, Note TEXT)");
    probe.Query("INSERT INTO conn (BeginTime, Note) VALUES ('2004-03-21 08:00:00.000', 'kept')");
  }
  // The first call adds the missing columns; the second finds none missing and reports None.
  EXPECT_EQ(CreatDbCall(host).repair, RecordsRepair::ColumnsAdded);
  EXPECT_EQ(CreatDbCall(host).repair, RecordsRepair::None);

  const StoreResult told = InsertTold(Session(11, 10, 0, 60));
  EXPECT_EQ(told.code, kSuccess);
  EXPECT_EQ(told.repair, RecordsRepair::None);
  SqliteProbe probe(Database());
  // The old row gets 0, empty text and 0.0 in the added columns. The new row's Note shows as NULL
  // because the insert doesn't name it.
  EXPECT_EQ(
      probe.Query("SELECT ID, BeginTime, Note, UseTimeI, NetName, RecByteI, Date FROM conn"),
      (Rows{{"1", "2004-03-21 08:00:00.000", "kept", "0", "", "0.0", ""},
            {"2", "2026-12-11 10:00:00.000", "NULL", "60", "宽带连接", "1000.0", "2026-12-11"}}));
  // The viewer's index and per-day sums came with the first call, the row
  // already there summed in them.
  EXPECT_EQ(probe.Value("SELECT count(*) FROM sqlite_schema WHERE name = 'conn_Date'"), "1");
  // conn_days has one row per Date, with counts and sums. The old row falls under an empty date.
  EXPECT_EQ(probe.Query("SELECT Date, Rows, UseTimeI, RecByteI FROM conn_days"),
            (Rows{{"", "1", "0", "0.0"}, {"2026-12-11", "1", "60", "1000.0"}}));
}

// The columns a table lacks are added with the types of the records table,
// in the same transaction as the row.
TEST_F(StoreCallsTest, InsertAddsTheColumnsATableLacksAndStoresTheRow) {
  std::filesystem::create_directory(folder.Path() / "data");
  {
    SqliteProbe probe(Database(), true);
    // The lowercase usetimei must be taken as UseTimeI rather than added again, as the type check
    // below shows.
    probe.Query(
        "CREATE TABLE conn (ID INTEGER NOT NULL CONSTRAINT \"ID\" PRIMARY KEY AUTOINCREMENT, "
        "BeginTime TEXT NOT NULL, EndTime TEXT NOT NULL, usetimei INTEGER NOT NULL)");
  }
  const StoreResult told = InsertTold(Session(11, 10, 0, 61));
  EXPECT_EQ(told.code, kSuccess);
  EXPECT_EQ(told.repair, RecordsRepair::ColumnsAdded);
  EXPECT_EQ(AllRows().size(), 1u);
  SqliteProbe probe(Database());
  EXPECT_EQ(probe.Query("SELECT name, type, \"notnull\" FROM pragma_table_info('conn') "
                        "WHERE name IN ('usetimei', 'UseMin', 'RecByteI', 'Date')"),
            (Rows{{"usetimei", "INTEGER", "1"},
                  {"UseMin", "INTEGER", "1"},
                  {"RecByteI", "REAL", "1"},
                  {"Date", "TEXT", "1"}}));
  // The table is now whole, so the next insert needs no repair.
  EXPECT_EQ(InsertTold(Session(11, 11, 0, 60)).repair, RecordsRepair::None);
}

TEST_F(StoreCallsTest, FirstInsertWithoutADataFolderMakesFolderTableAndRow) {
  ASSERT_FALSE(std::filesystem::exists(folder.Path() / "data"));
  ASSERT_EQ(Insert(Session(11, 10, 0, 61)), kSuccess);
  Rows rows = AllRows();
  ASSERT_EQ(rows.size(), 1u);
  // UseMin 2 comes from the fixture's rounding of 61 seconds up to whole minutes. The byte counts
  // read back as REAL, UserName comes from the host, and Date is the day the session began.
  EXPECT_EQ(rows[0], (std::vector<std::string>{
                         "1", "2026-12-11 10:00:00.000", "2026-12-11 10:01:01.000", "61",
                         "00:30:00", "2", "宽带连接", "WAN Miniport (PPPOE)", "10.20.30.40",
                         "1000.0", "1000 B", "200.0", "200 B", "王小明", "2026-12-11"}));
}

TEST_F(StoreCallsTest, RowsKeepTheirDayCountsAndOrder) {
  // This session ends after midnight, yet its Date is the day it began.
  SessionRecord acrossMidnight = Session(11, 23, 50, 1800);
  SessionRecord large = Session(12, 8, 0, 60);
  large.RecByteI = 3'000'000'000ULL;
  large.SentByteI = 5'000'000'000ULL;
  ASSERT_EQ(Insert(acrossMidnight), kSuccess);
  ASSERT_EQ(Insert(large), kSuccess);

  SqliteProbe probe(Database());
  EXPECT_EQ(probe.Query("SELECT ID, BeginTime, EndTime, Date FROM conn ORDER BY ID"),
            (Rows{{"1", "2026-12-11 23:50:00.000", "2026-12-12 00:20:00.000", "2026-12-11"},
                  {"2", "2026-12-12 08:00:00.000", "2026-12-12 08:01:00.000", "2026-12-12"}}));
  // Values beyond 32 bits survive as REAL; 3e9 and 5e9 are exact in a double.
  EXPECT_EQ(probe.Query("SELECT RecByteI > 0, CAST(RecByteI AS INTEGER), "
                        "CAST(SentByteI AS INTEGER) FROM conn WHERE ID = 2"),
            (Rows{{"1", "3000000000", "5000000000"}}));
}

TEST_F(StoreCallsTest, TextsOverTheirColumnAreCutAndTheRowStored) {
  SessionRecord record = Session(11, 10, 0, 60);
  // The caller's own buffer cuts too, so hand over raw over-long ANSI texts.
  std::string name = std::string(49, 'n') + "\xBF\xED";  // 51 bytes, ends in a character
  ConnectionDataBuffer buffer(record, codec);
  ConnectionData raw = *buffer.Data();
  raw.NetName = name.c_str();
  // A null text is stored as empty, not refused.
  raw.DeviceName = nullptr;
  // Twelve double-byte characters give 24 bytes, and the stored name keeps ten characters, that is
  // 20 bytes.
  host.user = "用户名称用户名称用户名称";  // 24 ANSI bytes, read whole and then cut
  ASSERT_EQ(InsertDataCall(host, &raw).code, kSuccess);

  SqliteProbe probe(Database());
  EXPECT_EQ(probe.Query("SELECT NetName, DeviceName, UserName FROM conn"),
            (Rows{{std::string(49, 'n'), "", "用户名称用户名称用户"}}));
}

// Enough rows for the log to pass its checkpoint size while it is pinned by
// the reader, and again after the reader lets go.
TEST_F(StoreCallsTest, AppendsArriveWhileAReaderHoldsItsSnapshot) {
  ASSERT_EQ(CreatDbCall(host).code, kSuccess);
  SqliteProbe reader(Database());
  // The reader's first SELECT inside BEGIN fixes its snapshot, which pins the log until COMMIT.
  reader.Query("BEGIN");
  EXPECT_EQ(reader.Value("SELECT count(*) FROM conn"), "0");
  for (int i = 0; i < 40; ++i) ASSERT_EQ(Insert(Session(11, 10, i, 60)), kSuccess) << i;
  // The 40 appends succeed while the reader still sees its old snapshot.
  EXPECT_EQ(reader.Value("SELECT count(*) FROM conn"), "0");
  reader.Query("COMMIT");
  for (int i = 40; i < 80; ++i) ASSERT_EQ(Insert(Session(11, 11, i - 40, 60)), kSuccess) << i;
  // After COMMIT the reader sees all 80 rows with consecutive IDs, and the file passes the
  // integrity check.
  EXPECT_EQ(reader.Value("SELECT count(*) FROM conn"), "80");
  EXPECT_EQ(reader.Query("SELECT min(ID), max(ID) FROM conn"), (Rows{{"1", "80"}}));
  EXPECT_EQ(reader.Value("PRAGMA integrity_check"), "ok");
}

TEST_F(StoreCallsTest, TheLogDoesNotGrowFromCallToCall) {
  for (int i = 0; i < 30; ++i) ASSERT_EQ(Insert(Session(11, 10, i, 60)), kSuccess) << i;
  std::filesystem::path log = Database().string() + "-wal";
  if (std::filesystem::exists(log)) {
    // The log is checkpointed as calls go on, so it stays under 32 KiB after 30 appends.
    EXPECT_LT(std::filesystem::file_size(log), 32u * 1024);
  }
  EXPECT_EQ(AllRows().size(), 30u);
}

TEST_F(StoreCallsTest, FailuresAreResultOneAndStoreNothing) {
  ASSERT_EQ(CreatDbCall(host).code, kSuccess);
  // A null ConnectionData pointer is refused.
  EXPECT_EQ(InsertDataCall(host, nullptr).code, kFailure);

  SessionRecord badDate = Session(11, 10, 0, 60);
  // A NaN end time and another end time the store refuses: each is kFailure with no row stored.
  badDate.EndTime = LocalDateTime(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(Insert(badDate), kFailure);
  badDate.EndTime = LocalDateTime(1e9);
  EXPECT_EQ(Insert(badDate), kFailure);
  EXPECT_TRUE(AllRows().empty());

  // A program folder whose parent doesn't exist: both calls fail, and neither creates any folder
  // along the path.
  FakeHost homeless(folder.Path() / "missing" / "program");
  EXPECT_EQ(CreatDbCall(homeless).code, kFailure);
  EXPECT_EQ(
      InsertDataCall(homeless, ConnectionDataBuffer(Session(11, 10, 0, 60), codec).Data()).code,
      kFailure);
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "missing"));
}

TEST(DataFolder, NamesTheFolderItCannotCreate) {
  TempFolder folder;
  auto program = folder.Path() / "gone";
  try {
    // EnsureDataFolder reports a repair through this reference.
    RecordsRepair repair = RecordsRepair::None;
    EnsureDataFolder(program, "2026-12-13", repair);
    FAIL() << "no error";
  } catch (const DataFolderError& error) {
    // The message names the data folder; path / "" gives it a trailing separator.
    EXPECT_EQ(std::string(error.what()), "Cannot create " + Utf8FromPath(program / "data" / ""));
  }
}

}  // namespace
}  // namespace tallyra::recstash
