#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "common/LocalDateTime.h"
#include "common/win32/Wide.h"
#include "common/win32/Win32Clock.h"
#include "tests/win32/ui/ProgramIni.h"
#include "tests/win32/ui/TallyraProcess.h"

namespace tallyra::e2e {
namespace {

using tallyra::win32::FromWide;

struct SessionRow {
  int rows = 0;
  int useTimeI = 0;
  int useMin = 0;
  std::string netName, clientIp, date;
};

SessionRow ReadSessions(const std::string& database) {
  SessionRow row;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db,
                       "select count(*) over (), UseTimeI, UseMin, NetName, ClientIP, Date "
                       "from conn",
                       -1, &query, nullptr);
    if (query && sqlite3_step(query) == SQLITE_ROW) {
      auto text = [&](int column) {
        auto* value = sqlite3_column_text(query, column);
        return value ? std::string(reinterpret_cast<const char*>(value)) : std::string();
      };
      row = {sqlite3_column_int(query, 0),
             sqlite3_column_int(query, 1),
             sqlite3_column_int(query, 2),
             text(3),
             text(4),
             text(5)};
    }
    sqlite3_finalize(query);
  }
  sqlite3_close(db);
  return row;
}

TEST(TallyraSessionTest, AnOnlineSessionEndedWithWindowsLeavesOneRowAndTheTotals) {
  std::wstring folder = FreshProgramFolder(ProgramNetwork::Machine);
  TallyraProcess tallyra(folder);
  HWND window = tallyra.MainWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(ShowByHotKey(window));
  if (!WaitUntil([window] { return DialogText(window).find(L"已连接") != std::wstring::npos; }))
    GTEST_SKIP() << "this machine has no network connection that the LAN rule accepts";
  Sleep(2500);

  DWORD_PTR result = 0;
  SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, 0, SMTO_NORMAL, 60000, &result);
  EXPECT_EQ(result, 1u);
  SendMessageTimeoutW(window, WM_ENDSESSION, TRUE, 0, SMTO_NORMAL, 60000, &result);
  ASSERT_EQ(tallyra.WaitForExit(), 0u);

  SessionRow row = ReadSessions(FromWide(folder) + "\\data\\conn.dat");
  EXPECT_EQ(row.rows, 1);
  EXPECT_GE(row.useTimeI, 2);
  EXPECT_EQ(row.useMin, (row.useTimeI + 59) / 60);
  EXPECT_FALSE(row.netName.empty());
  EXPECT_NE(row.clientIp, "");
  EXPECT_NE(row.clientIp, "0.0.0.0");
  EXPECT_EQ(row.date, IsoDate(tallyra::win32::Win32Clock().Now()));

  ProgramIni ini(folder);
  EXPECT_EQ(ini->ReadInteger("Options", "AllTime", -1), row.useMin * 60);
  EXPECT_NE(ini->ReadString("Options", "TotalIn", "<none>"), "<none>");
}

}  // namespace
}  // namespace tallyra::e2e
