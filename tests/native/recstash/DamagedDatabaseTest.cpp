// Damaged records databases made by the test: the row is stored in a fresh
// database and what was there is kept beside it under the date.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <random>

#include "recstash/MoveAside.h"
#include "tests/native/recstash/StoreFixture.h"

namespace tallyra::recstash {
namespace {

namespace fs = std::filesystem;

// The fixed seed makes the bytes the same on every run. Each byte keeps the low 8 bits of one
// generator output.
std::string RandomBytes(std::size_t size) {
  std::mt19937 random(22);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

void WriteFile(const fs::path& file, const std::string& bytes) {
  // The temporary stream is flushed and closed at the end of the statement, before the store looks
  // at the file.
  std::ofstream(file, std::ios::binary) << bytes;
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  // Reads the whole file in binary, so zero bytes and line ends come back unchanged.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// One kind of damage, with where it is found and the name it should be kept under.
struct Damage {
  const char* name;
  // Makes the damage in the program folder.
  std::function<void(const fs::path& program)> make;
  // What is moved aside, relative to the program folder, and where to.
  const char* damaged;
  // The dated name uses the day FakeHost::Now reports.
  const char* keptAs;
  // False where SQLite had opened the file (and set its log mode) first.
  bool keptByteForByte = true;
};

// Runs once per Damage value, each time in StoreCallsTest's own program folder and host.
class DamagedDatabase : public StoreCallsTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedDatabase, IsMovedAsideAndTheRowStoredInAFreshOne) {
  const Damage& damage = GetParam();
  damage.make(folder.Path());
  const fs::path damaged = folder.Path() / damage.damaged;
  // Taken before the insert, because afterwards the damaged path holds the fresh database.
  const bool wasFolder = fs::is_directory(damaged);
  const std::string bytes = wasFolder ? "" : ReadFile(damaged);

  // The first insert meets the damage: it must still succeed and report that the database was
  // replaced.
  const StoreResult told = InsertTold(Session(11, 10, 0, 60));
  EXPECT_EQ(told.code, kSuccess);
  EXPECT_EQ(told.repair, RecordsRepair::DatabaseReplaced);
  EXPECT_EQ(AllRows().size(), 1u);

  const fs::path kept = folder.Path() / damage.keptAs;
  ASSERT_TRUE(fs::exists(kept));
  // A folder must stay a folder. A file SQLite never opened must keep its bytes. One SQLite opened
  // must still hold its conn table, with no rows.
  if (wasFolder)
    EXPECT_TRUE(fs::is_directory(kept));
  else if (damage.keptByteForByte)
    EXPECT_TRUE(ReadFile(kept) == bytes);
  else
    EXPECT_EQ(SqliteProbe(kept).Value("SELECT count(*) FROM conn"), "0");

  // The fresh database is whole: the next row needs no repair.
  EXPECT_EQ(InsertTold(Session(11, 11, 0, 60)).repair, RecordsRepair::None);
  // Both rows are in the fresh database.
  EXPECT_EQ(AllRows().size(), 2u);
}

void MakeDataFolder(const fs::path& program) { fs::create_directory(program / "data"); }

// Each instance is named after Damage::name.
INSTANTIATE_TEST_SUITE_P(
    Recstash, DamagedDatabase,
    ::testing::Values(
        Damage{"RandomBytes",
               [](const fs::path& program) {
                 MakeDataFolder(program);
                 // 8192 random bytes where the database should be.
                 WriteFile(program / "data" / "conn.dat", RandomBytes(8192));
               },
               "data/conn.dat", "data/conn.dat.2026-12-13"},
        Damage{"CutShortDatabase",
               [](const fs::path& program) {
                 MakeDataFolder(program);
                 const fs::path file = program / "data" / "conn.dat";
                 {
                   // The probe is closed at the end of the block, before the file is cut.
                   SqliteProbe probe(file, true);
                   probe.Query("CREATE TABLE conn (ID INTEGER PRIMARY KEY, Note TEXT)");
                   // The recursive query inserts 2000 rows of 200 hex characters each, so the file
                   // grows well past the 12288 bytes it is cut to below.
                   probe.Query(
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                       "WHERE i < 2000) INSERT INTO conn (Note) SELECT hex(randomblob(100)) "
                       "FROM n");
                 }
                 fs::resize_file(file, 3 * 4096);
               },
               "data/conn.dat", "data/conn.dat.2026-12-13"},
        Damage{"TableWithoutId",
               [](const fs::path& program) {
                 MakeDataFolder(program);
                 SqliteProbe probe(program / "data" / "conn.dat", true);
                 // A conn table without an ID column is not mended by adding columns; the whole
                 // database is replaced.
                 probe.Query("CREATE TABLE conn (BeginTime TEXT, Note TEXT)");
               },
               "data/conn.dat", "data/conn.dat.2026-12-13", false},
        Damage{
            "FolderInPlaceOfTheDatabase",
            [](const fs::path& program) { fs::create_directories(program / "data" / "conn.dat"); },
            "data/conn.dat", "data/conn.dat.2026-12-13"},
        Damage{"FileInPlaceOfTheDataFolder",
               [](const fs::path& program) { WriteFile(program / "data", "not a folder"); }, "data",
               "data.2026-12-13"},
        Damage{"NameOfTheDayTaken",
               [](const fs::path& program) {
                 MakeDataFolder(program);
                 WriteFile(program / "data" / "conn.dat", RandomBytes(100));
                 // The plain dated name is taken, and a log file already holds the -2 name. The
                 // test expects -3, so a suffix whose -wal file exists counts as taken.
                 WriteFile(program / "data" / "conn.dat.2026-12-13", "earlier");
                 WriteFile(program / "data" / "conn.dat.2026-12-13-2-wal", "earlier log");
               },
               "data/conn.dat", "data/conn.dat.2026-12-13-3"}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

TEST(MoveAside, TakesTheLogAndSharedMemoryFilesAlongUnderTheNewName) {
  TempFolder folder;
  const fs::path file = folder.Path() / "conn.dat";
  WriteFile(file, "database");
  WriteFile(file.string() + "-wal", "log");
  WriteFile(file.string() + "-shm", "index");
  WriteFile(folder.Path() / "conn.dat.2026-12-13", "earlier");

  // MoveAside returns the path it used; the plain dated name is taken, so it adds -2.
  EXPECT_EQ(MoveAside(file, "2026-12-13"), folder.Path() / "conn.dat.2026-12-13-2");
  EXPECT_EQ(ReadFile(folder.Path() / "conn.dat.2026-12-13"), "earlier");
  EXPECT_EQ(ReadFile(folder.Path() / "conn.dat.2026-12-13-2"), "database");
  EXPECT_EQ(ReadFile(folder.Path() / "conn.dat.2026-12-13-2-wal"), "log");
  EXPECT_EQ(ReadFile(folder.Path() / "conn.dat.2026-12-13-2-shm"), "index");
  // The log is moved rather than copied: none stays under the old name.
  EXPECT_FALSE(fs::exists(file.string() + "-wal"));
}

// A lock held elsewhere is no damage: the row is refused and the database
// stays where it is.
TEST_F(StoreCallsTest, ABusyDatabaseIsNotMovedAside) {
  // The first insert makes the database so another connection can lock it.
  ASSERT_EQ(Insert(Session(11, 10, 0, 60)), kSuccess);
  SqliteProbe writer(Database());
  // BEGIN IMMEDIATE takes the write lock from a second connection and holds it.
  writer.Query("BEGIN IMMEDIATE");
  // The insert cannot get the lock and fails, without treating the file as damaged.
  EXPECT_EQ(Insert(Session(11, 11, 0, 60)), kFailure);
  // The lock is released before the checks open their own connections.
  writer.Query("ROLLBACK");
  EXPECT_EQ(fs::directory_iterator(folder.Path() / "data")->path().filename().string().substr(0, 8),
            "conn.dat");
  // No copy was made under the day's name.
  EXPECT_FALSE(fs::exists(folder.Path() / "data" / "conn.dat.2026-12-13"));
  // Only the first row is stored; the refused one left nothing.
  EXPECT_EQ(AllRows().size(), 1u);
}

}  // namespace
}  // namespace tallyra::recstash
