// Tallyra.ini with GBK History keys through the real file, codec and lock.

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "common/IniFile.h"
#include "common/fakes/FakeClock.h"
#include "common/fakes/FakeShell.h"
#include "common/fakes/FakeSystemServices.h"
#include "common/fakes/MemoryRegistry.h"
#include "common/win32/AnsiCodec.h"
#include "common/win32/Wide.h"
#include "common/win32/Win32FileSystem.h"
#include "tallyra/core/EventLog.h"
#include "tallyra/core/FaultNotices.h"
#include "tallyra/core/MonthHistory.h"
#include "tallyra/core/SettingsStore.h"
#include "tallyra/core/fakes/RecordingView.h"
#include "tallyra/core/fakes/RecordingWindow.h"

namespace tallyra::core {
namespace {

class HistoryFile : public ::testing::Test {
 protected:
  // A folder named by process id under the temporary path, created here and removed with all its
  // contents after each test.
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("tallyra-core-" + std::to_string(GetCurrentProcessId()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Ends with a backslash so that file names append directly.
  std::string Folder() const { return win32::FromWide(folder_.wstring()) + "\\"; }

  std::filesystem::path folder_;
  ::tallyra::fakes::FakeClock clock{*LocalDateTime::FromDate(2004, 4, 21)};
  ::tallyra::fakes::FakeRegionalSettings regional;
  // The file system, lock and codec are real; the clock, registry, shell and views are fakes.
  win32::Win32FileSystem files;
  win32::Win32Locks locks;
  win32::AnsiCodec codec;
  ::tallyra::fakes::MemoryRegistry registry;
  ::tallyra::fakes::FakeShell shell;
  fakes::RecordingView view;
  fakes::RecordingWindow window{view.log};
};

TEST_F(HistoryFile, ClosedMonthsRoundTripThroughTheFileInTheAnsiCodePage) {
  ASSERT_EQ(GetACP(), 936u) << "the Wine runner sets a GBK locale";
  SettingsStore settings(
      SettingsPorts{files, locks, codec, registry, shell, Folder() + "Tallyra.exe"});
  EventLog log(clock, regional, window);
  Notifications notifications(window, view);
  FaultNotices faults(notifications, log);
  MonthHistory history(settings, view, faults);
  // 7505 seconds is 7200 + 300 + 5, shown as 2 hours 5 minutes 5 seconds; 1536 bytes shows as
  // 1.5KB, and 3 * 1048576 / 2 = 1572864 bytes as 1.5MB.
  history.Archive(*LocalDateTime::FromDate(2004, 4, 21), 7505, 1536, 3 * 1048576 / 2);
  // 59 seconds shows as 0分59秒, with no hour part, and 0 bytes as 0byte.
  history.Archive(*LocalDateTime::FromDate(2004, 5, 21), 59, 512, 0);

  // The file must match byte for byte: CRLF line ends, with keys and values in the ANSI code page.
  const std::string path = Folder() + "Tallyra.ini";
  // 年 is C4 EA and 月 is D4 C2 in GBK; 小时 D0 A1 CA B1, 分 B7 D6, 秒 C3 EB.
  EXPECT_EQ(files.ReadFile(path),
            "[History]\r\n"
            "2004\xC4\xEA"
            "04\xD4\xC2=2\xD0\xA1\xCA\xB1"
            "5\xB7\xD6"
            "5\xC3\xEB|1.5KB|1.5MB\r\n"
            "2004\xC4\xEA"
            "05\xD4\xC2=0\xB7\xD6"
            "59\xC3\xEB|512byte|0byte\r\n");

  // The system's own profile reader finds the same key and value.
  wchar_t value[128] = {};
  GetPrivateProfileStringW(L"History", L"2004年04月", L"", value, 128, win32::ToWide(path).c_str());
  EXPECT_EQ(std::wstring(value), L"2小时5分5秒|1.5KB|1.5MB");

  // Load reads the file back and gives the view one row per month, in file order.
  history.Load();
  const std::vector<HistoryRow> expected = {
      {"2004年04月", {"2小时5分5秒", "1.5KB", "1.5MB"}},
      {"2004年05月", {"0分59秒", "512byte", "0byte"}},
  };
  EXPECT_EQ(view.history, expected);
}

}  // namespace
}  // namespace tallyra::core
