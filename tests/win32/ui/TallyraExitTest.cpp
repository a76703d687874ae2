/*
 * Starts Tallyra.exe in a fresh program folder and checks how it ends. The close button only hides
 * the main window and the process keeps running. The end of the Windows session writes the totals
 * back to Tallyra.ini and exits with code 0. The exit command while offline ends without asking.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "tallyra/core/Action.h"
#include "tests/win32/ui/ProgramIni.h"
#include "tests/win32/ui/TallyraProcess.h"

namespace tallyra::e2e {
namespace {

class TallyraExitTest : public ::testing::Test {};

TEST_F(TallyraExitTest, CloseButtonOnlyHidesTheWindow) {
  std::wstring folder = FreshProgramFolder();
  TallyraProcess tallyra(folder);
  HWND window = tallyra.MainWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(ShowByHotKey(window));
  // Lets a person look at the shown window (screenshots).
  if (const char* hold = std::getenv("TALLYRA_E2E_HOLD_MS")) Sleep(std::atoi(hold));
  SendMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(window));
  EXPECT_FALSE(IsWindowVisible(window));
  EXPECT_TRUE(tallyra.Running());
}

TEST_F(TallyraExitTest, EndOfTheWindowsSessionSavesTheTotalsAndEnds) {
  std::wstring folder = FreshProgramFolder();
  ProgramIni ini(folder);
  ASSERT_TRUE(ini->WriteString("Options", "AllTime", "4321"));
  ASSERT_TRUE(ini->WriteString("Options", "TotalIn", "5000000000"));
  TallyraProcess tallyra(folder);
  HWND window = tallyra.MainWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(ShowByHotKey(window));
  // Only the exit can bring them back.
  ASSERT_TRUE(ini->DeleteKey("Options", "AllTime"));
  ASSERT_TRUE(ini->DeleteKey("Options", "TotalIn"));

  DWORD_PTR result = 0;
  // Sent with a minute's timeout so a hung program fails the check instead of blocking the test; a
  // result of 1 lets the session end.
  SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, 0, SMTO_NORMAL, 60000, &result);
  EXPECT_EQ(result, 1u);
  SendMessageTimeoutW(window, WM_ENDSESSION, TRUE, 0, SMTO_NORMAL, 60000, &result);
  // WaitForExit gives ~0u when the process still runs after a minute, so a hang fails here too.
  EXPECT_EQ(tallyra.WaitForExit(), 0u);
  EXPECT_EQ(ini->ReadString("Options", "AllTime", "<none>"), "4321");
  EXPECT_EQ(ini->ReadString("Options", "TotalIn", "<none>"), "5000000000");
  // The test never wrote TotalOut, so a "0" shows the exit saved the totals itself.
  EXPECT_EQ(ini->ReadString("Options", "TotalOut", "<none>"), "0");
}

TEST_F(TallyraExitTest, ExitCommandWhileOfflineEndsWithoutAQuestion) {
  std::wstring folder = FreshProgramFolder();
  TallyraProcess tallyra(folder);
  HWND window = tallyra.MainWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(ShowByHotKey(window));
  // "退出..." of the menus and the toolbar
  PostMessageW(window, WM_COMMAND, static_cast<WPARAM>(core::Action::Exit), 0);
  EXPECT_EQ(tallyra.WaitForExit(), 0u);
  EXPECT_EQ(ProgramIni(folder)->ReadString("Options", "AllTime", "<none>"), "0");
}

}  // namespace
}  // namespace tallyra::e2e
