/*
 * Starts Tallyra.exe from fresh program folders and checks how it starts. The cases are a first
 * start that writes the registry key and the Month entry, a month closed while Tallyra.ini is
 * read-only, a UTF-8 ini with a byte-order mark, a second instance, and an instance killed while
 * holding the mutex. SetUp removes the program key before every test, so each start sees no
 * earlier installation in the registry.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "common/IniFile.h"
#include "common/Names.h"
#include "common/win32/AnsiCodec.h"
#include "common/win32/Wide.h"
#include "common/win32/Win32FileSystem.h"
#include "common/win32/Win32Registry.h"
#include "tests/win32/netviews/RemoteListView.h"
#include "tests/win32/ui/ProgramIni.h"
#include "tests/win32/ui/TallyraProcess.h"

namespace tallyra::e2e {
namespace {

using tallyra::win32::FromWide;
using tallyra::win32::ToWide;

class TallyraStartTest : public ::testing::Test {
 protected:
  // The whole key tree under HKEY_LOCAL_MACHINE is deleted, so the key checked afterwards can only
  // come from this test's start.
  void SetUp() override { registry.DeleteKeyTree(RegistryRoot::LocalMachine, names::kProgramKey); }
  std::string IniValue(const std::wstring& folder, std::string_view section, std::string_view key) {
    return ProgramIni(folder)->ReadString(section, key, "<none>");
  }

  tallyra::win32::Win32Registry registry;
};

TEST_F(TallyraStartTest, FirstStartCreatesTheProgramKeyAndTheMonthEndThenSitsInTheTray) {
  std::wstring folder = FreshProgramFolder();
  TallyraProcess tallyra(folder);
  HWND window = tallyra.MainWindow();
  ASSERT_NE(window, nullptr);
  // The Month entry appearing shows that the start reached the ini; the window must stay hidden,
  // leaving only the tray icon.
  EXPECT_TRUE(WaitUntil([&] { return IniValue(folder, "Options", "Month") != "<none>"; }));
  EXPECT_FALSE(IsWindowVisible(window));
  wchar_t caption[64] = {};
  GetWindowTextW(window, caption, 64);
  EXPECT_EQ(FromWide(caption), names::kTitle);

  auto key = registry.OpenKey(RegistryRoot::LocalMachine, names::kProgramKey, false,
                              RegistryAccess::ReadOnly);
  ASSERT_NE(key, nullptr);
  // The stored install folder ends with a backslash.
  EXPECT_EQ(key->ReadString(names::kInstallDirValue), FromWide(folder) + "\\");
  EXPECT_EQ(key->ReadBool(names::kBlockAdValue), true);
  EXPECT_EQ(key->ReadBool(names::kBlockUrlValue), false);
}

TEST_F(TallyraStartTest, AMonthClosedWhileTheIniIsReadOnlySaysSoInTheEventLog) {
  std::wstring folder = FreshProgramFolder();
  // A past Month makes the start close that month; the read-only attribute then makes both of its
  // ini writes fail.
  ASSERT_TRUE(ProgramIni(folder)->WriteString("Options", "Month", "2000-01-21"));
  SetFileAttributesW((folder + L"\\Tallyra.ini").c_str(), FILE_ATTRIBUTE_READONLY);
  TallyraProcess tallyra(folder);
  HWND window = tallyra.MainWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(ShowByHotKey(window));

  // Compares only the end of each log line, so whatever precedes the message does not matter.
  const auto logged = [&](std::string_view text) {
    const std::wstring wide = ToWide(text);
    for (const std::wstring& line : ListBoxLines(window))
      if (line.ends_with(wide)) return true;
    return false;
  };
  EXPECT_TRUE(logged("2000年01月的历史记录未能保存到Tallyra.ini"));
  EXPECT_TRUE(logged("本月结帐日期未能保存到Tallyra.ini"));
  // The failed write leaves the old Month unchanged.
  EXPECT_EQ(IniValue(folder, "Options", "Month"), "2000-01-21");
}

// Notepad saves Tallyra.ini in UTF-8 with a byte-order mark.
TEST_F(TallyraStartTest, AUtf8IniIsShownRightAndStaysUtf8) {
  std::wstring folder = FreshProgramFolder();
  const std::string history = "2026年11月=3小时5分钟|1.50 MB|20.00 KB\r\n";
  const std::string path = FromWide(folder) + "\\Tallyra.ini";
  // The file is written as raw bytes, so the byte-order mark and CRLF line ends reach disk
  // unchanged.
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      << "\xEF\xBB\xBF[Options]\r\nAutoSyncTime=0\r\nMode=1\r\nMonth=2000-01-21\r\n"
         "[History]\r\n"
      << history;
  TallyraProcess tallyra(folder);
  HWND window = tallyra.MainWindow();
  ASSERT_NE(window, nullptr);
  // The month that ended in 2000 is added to the history in the file's encoding.
  ASSERT_TRUE(WaitUntil([&] { return IniValue(folder, "History", "2000年01月") != "<none>"; }));
  // Read as the program reads it, so that a failure names the system's error.
  const std::optional<std::string> bytes = tallyra::win32::Win32FileSystem().ReadFile(path);
  ASSERT_TRUE(bytes.has_value()) << "cannot read " << path << ": error " << GetLastError();
  EXPECT_TRUE(bytes->starts_with("\xEF\xBB\xBF[Options]\r\n")) << bytes->size() << " bytes";
  // The old history line must survive unchanged, with the new entry for the closed month right
  // after it.
  EXPECT_NE(bytes->find("\r\n" + history + "2000年01月="), std::string::npos) << *bytes;

  ASSERT_TRUE(ShowByHotKey(window));
  // Exactly one list view with four columns is expected, the history list.
  const auto lists = netviews::test::ListViewsWithColumns(window, 4);
  ASSERT_EQ(lists.size(), 1u);
  const netviews::test::RemoteListView list(lists[0]);
  ASSERT_TRUE(WaitUntil([&] { return list.Count() >= 1; }));
  const auto rows = list.Rows(2);
  // The first two columns hold the key and the first '|' field of its value.
  EXPECT_EQ(rows[0], (std::vector<std::wstring>{L"2026年11月", L"3小时5分钟"}));
}

TEST_F(TallyraStartTest, SecondStartSaysSoAndEndsWithCodeZeroWhileTheFirstRuns) {
  std::wstring folder = FreshProgramFolder();
  TallyraProcess first(folder);
  HWND window = first.MainWindow();
  ASSERT_NE(window, nullptr);

  TallyraProcess second(folder);
  HWND box = second.MessageBoxWindow();
  ASSERT_NE(box, nullptr);
  // The box window exists a moment before its text is filled in.
  EXPECT_TRUE(WaitUntil(
      [box] { return DialogText(box).find(ToWide("Tallyra已经运行！")) != std::wstring::npos; }));
  // Posted, so the test does not block on the other process handling the click.
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(second.WaitForExit(), 0u);

  // The first instance keeps running and keeps its window.
  EXPECT_TRUE(first.Running());
  EXPECT_TRUE(IsWindow(window));
}

TEST_F(TallyraStartTest, AnInstanceThatDiedHoldingTheMutexDoesNotBlockTheNext) {
  std::wstring folder = FreshProgramFolder();
  {
    // The inner scope destroys this object before the next instance starts.
    TallyraProcess crashed(folder);
    ASSERT_NE(crashed.MainWindow(), nullptr);
    // Killing the process leaves its mutex abandoned rather than released.
    crashed.Kill();
  }
  TallyraProcess next(folder);
  EXPECT_NE(next.MainWindow(), nullptr);
}

}  // namespace
}  // namespace tallyra::e2e
