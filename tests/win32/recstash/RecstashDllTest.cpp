// The real Recstash.dll, called by a driver program that lies in a fresh
// program folder, so the data folder is made where the library must make it.

#include <windows.h>

#include <gtest/gtest.h>

#include <lmcons.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/win32/Handles.h"
#include "common/win32/ModulePath.h"
#include "common/win32/Wide.h"
#include "tests/recstash/SqliteProbe.h"

namespace {

namespace fs = std::filesystem;
using tallyra::testing::SqliteProbe;
using tallyra::testing::TempFolder;
using Rows = SqliteProbe::Rows;

std::string UserName() {
  wchar_t name[UNLEN + 1];
  DWORD size = UNLEN + 1;
  if (!GetUserNameW(name, &size)) return {};
  // size comes back counting the closing NUL, hence size - 1; an empty string means GetUserNameW
  // failed.
  return tallyra::win32::FromWide(std::wstring_view(name, size - 1));
}

// 2026-12-11 23:50 and 2026-12-12 00:20 as local date-times.
constexpr const char* kBegin = "46367.993055555555";
constexpr const char* kEnd = "46368.01388888889";

class RecstashDll : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const wchar_t* file : {L"Recstash.dll", L"recstash_driver.exe"}) {
      fs::copy_file(tallyra::win32::ModuleFolder() / file, program.Path() / file);
    }
  }

  DWORD Run(const std::string& arguments) {
    std::wstring line = L"\"" + (program.Path() / L"recstash_driver.exe").wstring() + L"\" " +
                        tallyra::win32::ToWide(arguments);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    // The driver runs with the program folder as its working directory; its path is quoted in case
    // it contains spaces.
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        program.Path().c_str(), &startup, &info)) {
      ADD_FAILURE() << "cannot start the driver: error " << GetLastError();
      return 999;
    }
    tallyra::win32::UniqueHandle process(info.hProcess), thread(info.hThread);
    // Waits without a limit, so a driver that never exits holds the test.
    WaitForSingleObject(process.get(), INFINITE);
    // 999 stays when the exit code cannot be read, the same value Run returns when the driver
    // never starts.
    DWORD code = 999;
    GetExitCodeProcess(process.get(), &code);
    return code;
  }

  DWORD Insert(const std::string& netName, const char* received = "1000") {
    // The arguments are insert, the two times, 1800, the received count, 200 and the quoted net
    // name; the first test shows 1800 stored as UseTimeI and 30 as UseMin.
    return Run(std::string("insert ") + kBegin + " " + kEnd + " 1800 " + received + " 200 \"" +
               netName + "\"");
  }

  fs::path Database() const { return program.Path() / "data" / "conn.dat"; }

  TempFolder program;
};

TEST_F(RecstashDll, FirstInsertWithoutADataFolderMakesFolderTableAndRow) {
  ASSERT_FALSE(fs::exists(program.Path() / "data"));
  // 3000000000 is above the 32-bit signed maximum of 2147483647; the CAST below checks that it is
  // stored whole.
  ASSERT_EQ(Insert("宽带连接", "3000000000"), 0u);
  SqliteProbe probe(Database());
  EXPECT_EQ(probe.Query("SELECT ID, BeginTime, EndTime, UseTimeI, UseMin, NetName, "
                        "CAST(RecByteI AS INTEGER), Date FROM conn"),
            (Rows{{"1", "2026-12-11 23:50:00.000", "2026-12-12 00:20:00.000", "1800", "30",
                   "宽带连接", "3000000000", "2026-12-11"}}));
  std::string user = probe.Value("SELECT UserName FROM conn");
  EXPECT_FALSE(user.empty());
  // The stored name may be cut to fit its column, so only that many leading characters of the
  // login name are compared.
  EXPECT_EQ(user, UserName().substr(0, user.size()));
}

TEST_F(RecstashDll, CreatDbMakesTheTableOnceAndThenChangesNothing) {
  ASSERT_EQ(Run("create"), 0u);
  ASSERT_EQ(Insert("ADSL"), 0u);
  std::string schema;
  {
    // The probe is closed at the end of this scope, before the driver runs create again.
    SqliteProbe probe(Database());
    schema = probe.Value("SELECT group_concat(sql, ';') FROM sqlite_schema");
  }
  ASSERT_EQ(Run("create"), 0u);
  SqliteProbe probe(Database());
  // A second create must leave both the schema and the existing row untouched.
  EXPECT_EQ(probe.Value("SELECT group_concat(sql, ';') FROM sqlite_schema"), schema);
  EXPECT_EQ(probe.Query("SELECT ID, NetName FROM conn"), (Rows{{"1", "ADSL"}}));
}

TEST_F(RecstashDll, ANameOverItsColumnIsCutAtACharacterAndStored) {
  // 49 ASCII bytes and one double-byte character: 51 bytes for a 50-byte column.
  ASSERT_EQ(Insert(std::string(49, 'n') + "宽"), 0u);
  SqliteProbe probe(Database());
  // The cut removes the whole last character rather than half of it, leaving exactly the 49 n's.
  EXPECT_EQ(probe.Value("SELECT NetName FROM conn"), std::string(49, 'n'));
}

TEST_F(RecstashDll, AppendsArriveWhileAnotherProcessReads) {
  ASSERT_EQ(Run("create"), 0u);
  SqliteProbe reader(Database());
  // The count below is read inside this open transaction, and each insert must still exit with 0
  // while it stays open.
  reader.Query("BEGIN");
  EXPECT_EQ(reader.Value("SELECT count(*) FROM conn"), "0");
  for (int i = 0; i < 5; ++i) ASSERT_EQ(Insert("ADSL" + std::to_string(i)), 0u) << i;
  reader.Query("COMMIT");
  // After COMMIT, a new read sees all five rows.
  EXPECT_EQ(reader.Value("SELECT count(*) FROM conn"), "5");
}

// Nothing is deleted: the file goes aside under the date, the folder is made.
TEST_F(RecstashDll, AFileWhereTheDataFolderShouldBeIsKeptBesideTheNewFolder) {
  { std::ofstream(program.Path() / "data") << "a file where the folder should be"; }
  EXPECT_EQ(Insert("ADSL"), 0u);
  EXPECT_EQ(SqliteProbe(Database()).Value("SELECT NetName FROM conn"), "ADSL");
  SYSTEMTIME now;
  GetLocalTime(&now);
  char date[16];
  // The set-aside name uses today's local date as a four-digit year, a two-digit month and a
  // two-digit day joined by dashes.
  std::snprintf(date, sizeof date, "%04d-%02d-%02d", now.wYear, now.wMonth, now.wDay);
  std::ifstream kept(program.Path() / ("data." + std::string(date)));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}),
            "a file where the folder should be");
}

}  // namespace
