/*
 * Starts Tallyra.exe in LAN mode from a fresh program folder, shows it by hot key, and skips the
 * test unless the labels reach 已连接 within a minute. Each test then ends the connection by Windows
 * session end or by suspend and resume. It then reads the session rows from data\conn.dat and the
 * totals from Tallyra.ini.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/LocalDateTime.h"
#include "common/win32/Wide.h"
#include "common/win32/Win32Clock.h"
#include "tests/win32/ui/ProgramIni.h"
#include "tests/win32/ui/SessionRows.h"
#include "tests/win32/ui/TallyraProcess.h"

namespace tallyra::e2e {
namespace {

using tallyra::win32::FromWide;

void EndWindowsSession(HWND window) {
  DWORD_PTR result = 0;
  // A result of 1 means the window agreed to end the session; the same result variable is then
  // reused for WM_ENDSESSION.
  SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, 0, SMTO_NORMAL, 60000, &result);
  EXPECT_EQ(result, 1u);
  SendMessageTimeoutW(window, WM_ENDSESSION, TRUE, 0, SMTO_NORMAL, 60000, &result);
}

// Tallyra.exe in LAN mode, shown and online on the machine's network.
class TallyraSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = tallyra.MainWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(ShowByHotKey(window));
    if (!WaitUntil([this] { return Shows(L"已连接"); }))
      GTEST_SKIP() << "this machine has no network connection that the LAN rule accepts";
  }
  bool Shows(const wchar_t* text) const {
    return DialogText(window).find(text) != std::wstring::npos;
  }

  // Members initialise in declaration order, so folder must stay first: database and tallyra are
  // built from it.
  const std::wstring folder = FreshProgramFolder(ProgramNetwork::Machine);
  const std::string database = FromWide(folder) + "\\data\\conn.dat";
  TallyraProcess tallyra{folder};
  HWND window = nullptr;
};

TEST_F(TallyraSessionTest, AnOnlineSessionEndedWithWindowsLeavesOneRowAndTheTotals) {
  // Keeps the session open at least two whole seconds, which the useTimeI >= 2 check relies on.
  Sleep(2500);
  EndWindowsSession(window);
  ASSERT_EQ(tallyra.WaitForExit(), 0u);

  const auto rows = ReadSessions(database);
  ASSERT_EQ(rows.size(), 1u);
  const SessionRow& row = rows[0];
  EXPECT_GE(row.useTimeI, 2);
  // Minutes round up: 2 s gives (2+59)/60 = 1, 60 s gives 1, 61 s gives 2.
  EXPECT_EQ(row.useMin, (row.useTimeI + 59) / 60);
  EXPECT_FALSE(row.netName.empty());
  EXPECT_NE(row.clientIp, "");
  EXPECT_NE(row.clientIp, "0.0.0.0");
  EXPECT_EQ(row.date, IsoDate(tallyra::win32::Win32Clock().Now()));

  ProgramIni ini(folder);
  // AllTime counts whole minutes in seconds, so a 3-second session adds 60.
  EXPECT_EQ(ini->ReadInteger("Options", "AllTime", -1), row.useMin * 60);
  EXPECT_NE(ini->ReadString("Options", "TotalIn", "<none>"), "<none>");
}

TEST_F(TallyraSessionTest, SleepEndsTheSessionAndTheWakeUpStartsTheNext) {
  Sleep(2500);
  DWORD_PTR result = 0;
  // A TRUE result lets the suspend go ahead; the session must already be written as a row before
  // any resume.
  SendMessageTimeoutW(window, WM_POWERBROADCAST, PBT_APMSUSPEND, 0, SMTO_NORMAL, 60000, &result);
  EXPECT_EQ(result, static_cast<DWORD_PTR>(TRUE));
  EXPECT_TRUE(Shows(L"已断开"));
  auto rows = ReadSessions(database);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_GE(rows[0].useTimeI, 2);

  Sleep(3000);  // asleep: this time belongs to no session
  // No row is added while asleep.
  EXPECT_EQ(ReadSessions(database).size(), 1u);
  SendMessageTimeoutW(window, WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0, SMTO_NORMAL, 60000,
                      &result);
  ASSERT_TRUE(WaitUntil([this] { return Shows(L"已连接"); }));
  Sleep(1500);
  EndWindowsSession(window);
  ASSERT_EQ(tallyra.WaitForExit(), 0u);

  rows = ReadSessions(database);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_GE(rows[1].useTimeI, 1);
  // The second row counts only the time after the resume, so it stays under a minute.
  EXPECT_LT(rows[1].useTimeI, 60);
  EXPECT_NE(rows[1].clientIp, "0.0.0.0");
  // The total is the sum of both rows' rounded minutes, for example (1 + 1) * 60 = 120.
  EXPECT_EQ(ProgramIni(folder)->ReadInteger("Options", "AllTime", -1),
            (rows[0].useMin + rows[1].useMin) * 60);
}

}  // namespace
}  // namespace tallyra::e2e
