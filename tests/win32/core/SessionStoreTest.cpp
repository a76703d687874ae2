// Recstash.dll bound the way the main window binds it, and the viewer
// started the way its commands start it.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/win32/AnsiCodec.h"
#include "common/win32/ModulePath.h"
#include "common/win32/Wide.h"
#include "common/win32/Win32ProgramStarter.h"
#include "tallyra/core/win32/RecstashLibrary.h"
#include "tests/recstash/SqliteProbe.h"

namespace tallyra::core::win32 {
namespace {

namespace fs = std::filesystem;

// Narrows a path with FromWide, since RecstashLibrary and the program starter take their paths as
// std::string.
std::string Utf8(const fs::path& path) { return tallyra::win32::FromWide(path.wstring()); }

// Each test starts without the data folder, so conn.dat holds only what that test itself creates
// or writes.
class SessionStoreTest : public ::testing::Test {
 protected:
  // Recstash.dll is copied beside this program; its table goes to data\ here.
  void SetUp() override { fs::remove_all(tallyra::win32::ModuleFolder() / "data"); }

  // Handed to every RecstashLibrary built in these tests, and as a fixture member it outlives each
  // of them.
  tallyra::win32::AnsiCodec codec;
};

// A file that cannot be loaded gives NoLibrary, while a DLL that loads but lacks the expected
// exports gives NoExport, and CreateTable and Append report the same outcome.
TEST_F(SessionStoreTest, MissingLibraryAndMissingExportAreToldApart) {
  RecstashLibrary missing(Utf8(tallyra::win32::ModuleFolder() / "NoSuch.dll"), codec);
  EXPECT_EQ(missing.CreateTable().outcome, StoreOutcome::NoLibrary);
  EXPECT_EQ(missing.Append(SessionRecord{}).outcome, StoreOutcome::NoLibrary);

  // Zero-filled so the path is empty text if the call fails, since its return value is not
  // checked.
  wchar_t system[MAX_PATH] = {};
  GetSystemDirectoryW(system, MAX_PATH);
  RecstashLibrary wrong(Utf8(fs::path(system) / "kernel32.dll"), codec);
  EXPECT_EQ(wrong.CreateTable().outcome, StoreOutcome::NoExport);
  EXPECT_EQ(wrong.Append(SessionRecord{}).outcome, StoreOutcome::NoExport);
}

TEST_F(SessionStoreTest, RealLibraryCreatesTheTableAndStoresARowAndIsUnloadedAfterEachCall) {
  const fs::path dll = tallyra::win32::ModuleFolder() / "Recstash.dll";
  RecstashLibrary store(Utf8(dll), codec);
  EXPECT_EQ(store.CreateTable().outcome, StoreOutcome::Done);
  // CreateTable alone is enough to make data\conn.dat beside the test program.
  EXPECT_TRUE(fs::exists(tallyra::win32::ModuleFolder() / "data" / "conn.dat"));

  SessionRecord row;
  // The session crosses midnight: it begins on 10 March and ends on 11 March, and the Date column
  // checked below takes the begin day.
  row.BeginTime = *LocalDateTime::FromFields({2024, 3, 10, 23, 50, 0, 0});
  row.EndTime = *LocalDateTime::FromFields({2024, 3, 11, 0, 20, 0, 0});
  row.UseTimeI = 1800;
  row.UseTimeS = "00:30:00";
  row.UseMin = 30;
  row.NetName = "宽带连接";
  row.ClientIP = "10.0.0.7";
  // Three billion exceeds the signed 32-bit range, so the stored value is read back as a double to
  // check that nothing was cut.
  row.RecByteI = 3'000'000'000;
  const StoreResult stored = store.Append(row);
  EXPECT_EQ(stored.outcome, StoreOutcome::Done);
  EXPECT_EQ(stored.repair, RecordsRepair::None);
  // No handle means Append unloaded the library again before returning.
  EXPECT_EQ(GetModuleHandleW(dll.c_str()), nullptr);

  tallyra::testing::SqliteProbe probe(tallyra::win32::ModuleFolder() / "data" / "conn.dat");
  auto rows = probe.Query("SELECT NetName, RecByteI, Date FROM conn");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0], "宽带连接");
  EXPECT_EQ(std::stod(rows[0][1]), 3'000'000'000.0);
  EXPECT_EQ(rows[0][2], "2024-03-10");
}

// The repair reaches the caller through the thread's last error, past the
// library's unloading.
TEST_F(SessionStoreTest, ARepairedDatabaseIsToldBesideTheStoredRow) {
  const fs::path data = tallyra::win32::ModuleFolder() / "data";
  fs::create_directories(data);
  // 4096 copies of one byte are not a database, so the first Append must replace the file.
  std::ofstream(data / "conn.dat", std::ios::binary) << std::string(4096, '\x5A');
  RecstashLibrary store(Utf8(tallyra::win32::ModuleFolder() / "Recstash.dll"), codec);
  SessionRecord row;
  row.BeginTime = row.EndTime = *LocalDateTime::FromFields({2024, 3, 10, 23, 50, 0, 0});

  // The first Append both stores the row and reports that it replaced the file.
  StoreResult told = store.Append(row);
  EXPECT_EQ(told.outcome, StoreOutcome::Done);
  EXPECT_EQ(told.repair, RecordsRepair::DatabaseReplaced);
  // The next session's row: a row equal to one already stored is stored once.
  row.EndTime = *LocalDateTime::FromFields({2024, 3, 10, 23, 55, 0, 0});
  told = store.Append(row);
  EXPECT_EQ(told.outcome, StoreOutcome::Done);
  // The repair is reported once: the second Append works on the new file and reports None.
  EXPECT_EQ(told.repair, RecordsRepair::None);
  tallyra::testing::SqliteProbe probe(data / "conn.dat");
  // Two rows: the replacement kept the first row, and the second row differs in its end time.
  EXPECT_EQ(probe.Value("SELECT count(*) FROM conn"), "2");
}

TEST(SessionViewerStartTest, ProgramInAFolderWithABlankStartsAndAMissingOneFails) {
  // A space in the folder name checks starting a program whose path holds one.
  const fs::path folder = tallyra::win32::ModuleFolder() / "with blank";
  fs::create_directories(folder);
  wchar_t system[MAX_PATH] = {};
  GetSystemDirectoryW(system, MAX_PATH);
  // cmd.exe serves as the viewer; with "/c exit 0" it ends at once.
  fs::copy_file(fs::path(system) / "cmd.exe", folder / "viewer.exe",
                fs::copy_options::overwrite_existing);

  tallyra::win32::Win32ProgramStarter starter;
  EXPECT_TRUE(starter.StartMaximized(Utf8(folder / "viewer.exe"), "/c exit 0"));
  // A program that does not exist makes StartMaximized return false.
  EXPECT_FALSE(starter.StartMaximized(Utf8(folder / "missing.exe"), "1"));
}

}  // namespace
}  // namespace tallyra::core::win32
