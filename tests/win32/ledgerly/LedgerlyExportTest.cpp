// "导出数据" in the real Ledgerly.exe: the save dialog, the workbook it
// writes beside the window, and a cancel part way through.
#include <windows.h>
// After windows.h.
#include <commctrl.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/win32/AnsiCodec.h"
#include "common/win32/Wide.h"
#include "common/win32/Win32Clock.h"
#include "common/win32/Win32FileSystem.h"
#include "common/win32/Win32UiThread.h"
#include "ledgerly/Viewer.h"
#include "ledgerly/win32/ViewerControls.h"
#include "tests/native/ledgerly/FixtureDatabase.h"
#include "tests/native/ledgerly/RecordingViewerView.h"
#include "tests/win32/ledgerly/LedgerlyProcess.h"
#include "tests/win32/ledgerly/PumpMessages.h"
#include "tests/win32/ui/TallyraProcess.h"

namespace tallyra::ledgerly::win32 {
namespace {

namespace fs = std::filesystem;
using tallyra::win32::FromWide;

std::string Bytes(const fs::path& path) {
  std::ostringstream bytes;
  bytes << std::ifstream(path, std::ios::binary).rdbuf();
  return bytes.str();
}

// The export of "所有记录" written by the viewer's logic in this process.
std::string ExportInProcess(const std::string& folder, const std::string& path) {
  tallyra::win32::Win32Clock clock;
  tallyra::win32::Win32RegionalSettings regional;
  tallyra::win32::Win32FileSystem files;
  tallyra::win32::Win32Locks locks;
  tallyra::win32::AnsiCodec codec;
  tallyra::win32::Win32UiThread ui;
  testing::RecordingViewerView view;
  Viewer viewer({clock, regional, files, locks, codec, ui, view.EndProcess()}, folder, view);
  EXPECT_TRUE(viewer.OpenDatabase() && viewer.Start("0"));
  viewer.Export(path);
  PumpMessagesWhile([&] { return viewer.Exporting(); });
  return Bytes(tallyra::win32::ToWide(path));
}

// Chooses "导出数据" and names `file` in the save dialog.
void ExportTo(const LedgerlyProcess& viewer, HWND window, const fs::path& file) {
  PostMessageW(window, WM_COMMAND, kIdExport, 0);
  HWND dialog = e2e::WaitForTopWindow(viewer.Id(), L"#32770",
                                      [](HWND found) { return IsWindowVisible(found) != FALSE; });
  ASSERT_NE(dialog, nullptr);
  constexpr int kFileNameBox = 0x47C;  // cmb13, the dialog's file name
  SetDlgItemTextW(dialog, kFileNameBox, file.c_str());
  PostMessageW(dialog, WM_COMMAND, IDOK, 0);
  // Gone before the next export looks for its own dialog.
  ASSERT_TRUE(e2e::WaitUntil([&] { return !IsWindow(dialog); }));
}

TEST(LedgerlyExport, WritesTheViewersWorkbookBesideTheWindowAndACancelLeavesNoFile) {
  testing::FixtureDatabase fixture;
  // Two sheets, and long enough to cancel part way.
  fixture.AddMany(100000, {.date = "2004-03-01", .userName = "张三"});
  const fs::path folder = tallyra::win32::ToWide(fixture.Folder());
  std::ofstream(folder / L"Tallyra.ini", std::ios::binary) << "[Options]\r\nISP=21\r\n";

  std::string written;
  {
    LedgerlyProcess viewer(folder, L"0");
    HWND window = e2e::WaitForTopWindow(viewer.Id(), L"TMainFrm", [](HWND candidate) {
      return e2e::WindowText(candidate) == L"TallyraXP - 上网记录查询器 (所有上网记录)";
    });
    ASSERT_NE(window, nullptr);
    HWND panel = FindWindowExW(window, nullptr, kPanelClass, nullptr);
    HWND runQuery = GetDlgItem(panel, kIdRunQuery);
    HWND gauge = FindWindowExW(GetDlgItem(window, kIdStatus), nullptr, PROGRESS_CLASSW, nullptr);
    auto exportEnded = [&] { return IsWindowEnabled(runQuery) != FALSE; };

    ExportTo(viewer, window, folder / L"所有记录.xls");
    EXPECT_TRUE(e2e::WaitUntil([&] { return fs::exists(folder / L"所有记录.xls"); }));
    EXPECT_TRUE(e2e::WaitUntil(exportEnded));
    written = Bytes(folder / L"所有记录.xls");

    ExportTo(viewer, window, folder / L"cancelled.xls");
    ASSERT_TRUE(e2e::WaitUntil([&] { return SendMessageW(gauge, PBM_GETPOS, 0, 0) > 0; }));
    PostMessageW(window, WM_COMMAND, kIdAbort, 0);
    EXPECT_TRUE(e2e::WaitUntil(exportEnded));
    EXPECT_EQ(SendMessageW(gauge, PBM_GETPOS, 0, 0), 0);
    for (const auto& entry : fs::directory_iterator(folder))
      EXPECT_FALSE(entry.path().filename().wstring().starts_with(L"cancelled"))
          << FromWide(entry.path().filename().wstring());

    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(viewer.WaitForExit(), 0u);
  }
  EXPECT_TRUE(written.starts_with("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"));
  EXPECT_GT(written.size(), 100000u * 100);
  EXPECT_TRUE(written == ExportInProcess(fixture.Folder(), fixture.Folder() + "here.xls"))
      << "the program's file differs from the viewer's own export";
}

}  // namespace
}  // namespace tallyra::ledgerly::win32
