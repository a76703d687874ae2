/*
 * Tests the viewer's main window inside the test's own process, built with the real Win32 ports
 * and a fixture database in a fresh folder. Each test writes the settings file, opens the viewer
 * with a start argument through Open, then checks the title, grid, status bar and column list. The
 * window belongs to this thread, so sent messages run its handlers before returning, and local
 * buffers work for replies. The termination callback only counts calls, so a test can tell whether
 * closing ended the program.
 */
#include "ledgerly/win32/ViewerMainWindow.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/win32/AnsiCodec.h"
#include "common/win32/Wide.h"
#include "common/win32/Win32Clock.h"
#include "common/win32/Win32FileSystem.h"
#include "common/win32/Win32UiThread.h"
#include "ledgerly/win32/ViewerControls.h"
#include "tests/native/ledgerly/FixtureDatabase.h"
#include "tests/win32/ledgerly/PumpMessages.h"

namespace tallyra::ledgerly::win32 {
namespace {

using tallyra::win32::FromWide;

// A window and its viewer, composed as Ledgerly.exe composes them.
struct ComposedViewer {
  // Members are built in declaration order, so window exists before logic receives a reference to
  // it. Swapping the two declarations would hand logic an unconstructed window.
  ComposedViewer(ViewerPorts ports, const std::string& folder)
      : logic(std::move(ports), folder, window) {}
  HWND Handle() const { return window.Handle(); }
  ViewerMainWindow window;
  Viewer logic;
};

class ViewerMainWindowTest : public ::testing::Test {
 protected:
  // The common control classes must be registered before any window is created. Every test starts
  // from the same settings file unless it rewrites it.
  ViewerMainWindowTest() {
    INITCOMMONCONTROLSEX common{sizeof common, ICC_WIN95_CLASSES | ICC_DATE_CLASSES};
    InitCommonControlsEx(&common);
    WriteIni("[Options]\r\nISP=21\r\n");
  }

  std::string IniPath() const { return fixture.Folder() + "Tallyra.ini"; }
  void WriteIni(const std::string& text) { std::ofstream(IniPath(), std::ios::binary) << text; }
  std::string ReadIni() const {
    std::ostringstream text;
    text << std::ifstream(IniPath(), std::ios::binary).rdbuf();
    return text.str();
  }

  // EXPECT rather than ASSERT, because ASSERT cannot return from a function with a value. The
  // window is created and shown before Start receives the argument.
  std::unique_ptr<ComposedViewer> Open(const std::string& argument) {
    auto frame = std::make_unique<ComposedViewer>(
        ViewerPorts{clock, regional, files, locks, codec, ui, [this] { ++terminated; }},
        fixture.Folder());
    EXPECT_TRUE(frame->window.Create(frame->logic));
    EXPECT_TRUE(frame->logic.OpenDatabase());
    frame->window.Show(SW_SHOWNOACTIVATE);
    EXPECT_TRUE(frame->logic.Start(argument));
    return frame;
  }

  // Grid looks up the control by ID in the frame. ColumnList goes through the panel window first,
  // since the column list is that panel's child.
  static HWND Grid(const ComposedViewer& frame) { return GetDlgItem(frame.Handle(), kIdGrid); }
  static HWND ColumnList(const ComposedViewer& frame) {
    HWND panel = FindWindowExW(frame.Handle(), nullptr, kPanelClass, nullptr);
    return GetDlgItem(panel, kIdColumnList);
  }
  static int GridColumns(const ComposedViewer& frame) {
    // The header has one extra spacer column, hence the minus one: 13 header items mean 12 data
    // columns.
    return Header_GetItemCount(ListView_GetHeader(Grid(frame))) - 1;  // without the spacer
  }
  static std::string Title(const ComposedViewer& frame) {
    wchar_t text[256] = {};
    GetWindowTextW(frame.Handle(), text, 256);
    return FromWide(text);
  }
  // Works with a local buffer only because the status bar is in this process.
  static std::string StatusText(const ComposedViewer& frame, int part) {
    wchar_t text[256] = {};
    SendMessageW(GetDlgItem(frame.Handle(), kIdStatus), SB_GETTEXTW, part,
                 reinterpret_cast<LPARAM>(text));
    return FromWide(text);
  }

  testing::FixtureDatabase fixture;
  tallyra::win32::Win32Clock clock;
  tallyra::win32::Win32RegionalSettings regional;
  tallyra::win32::Win32FileSystem files;
  tallyra::win32::Win32Locks locks;
  tallyra::win32::AnsiCodec codec;
  tallyra::win32::Win32UiThread ui;
  int terminated = 0;
};

TEST_F(ViewerMainWindowTest, ArgumentSevenLeavesTheGridEmptyWithThePlainTitle) {
  // Argument 7 shows nothing even though a record exists: no rows, a dash for the count, and the
  // program keeps running.
  fixture.Add({"2004-03-01"});
  auto frame = Open("7");
  EXPECT_EQ(Title(*frame), "TallyraXP - 上网记录查询器");
  EXPECT_EQ(ListView_GetItemCount(Grid(*frame)), 0);
  EXPECT_EQ(StatusText(*frame, kCountPart), "记录数：-");
  EXPECT_EQ(terminated, 0);
}

TEST_F(ViewerMainWindowTest, AllRecordsFillTheGridAndTheTotals) {
  // 1610612736 is 1.5 × 1073741824, so the sent total reads 1.5GB.
  fixture.Add({.date = "2004-03-01",
               .userName = "张三",
               .seconds = 3600,
               .minutes = 60,
               .received = 1024,
               .sent = 1610612736});
  fixture.Add({"2004-03-02"});
  auto frame = Open("0");
  EXPECT_EQ(Title(*frame), "TallyraXP - 上网记录查询器 (所有上网记录)");
  EXPECT_EQ(ListView_GetItemCount(Grid(*frame)), 2);
  EXPECT_EQ(StatusText(*frame, kCountPart), "记录数：2");
  EXPECT_EQ(StatusText(*frame, kSentPart), "发送数据量合计：1.5GB");
  wchar_t cell[64] = {};
  // With two records, row 1 is the older 2004-03-01 record, the one with the user name.
  ListView_GetItemText(Grid(*frame), 1, 2, cell, 64);  // oldest row, "用户"
  EXPECT_EQ(FromWide(cell), "张三");
}

TEST_F(ViewerMainWindowTest, TheMonthViewBeginsOnTheBillingDayAndShowsPlainAmounts) {
  // With today as the billing day this billing month begins today, and
  // yesterday closed the one before.
  const tallyra::LocalDateTime today = clock.Now().Date();
  // Sets the billing day to today's day of the month.
  WriteIni("[Options]\r\nISP=" + std::to_string(today.Fields().day) + "\r\n");
  // 1152 / 1024 = 1.125 shows as 1.13KB, while 1000 stays below 1024 and shows in bytes.
  // Yesterday's record falls in the previous month, so the count is 1.
  fixture.Add({.date = tallyra::IsoDate(today), .received = 1000, .sent = 1152});
  fixture.Add({.date = tallyra::IsoDate(today.AddDays(-1)), .received = 5, .sent = 5});
  auto frame = Open("2");
  EXPECT_EQ(Title(*frame), "TallyraXP - 上网记录查询器 (本月上网记录)");
  EXPECT_EQ(StatusText(*frame, kCountPart), "记录数：1");
  EXPECT_EQ(StatusText(*frame, kReceivedPart), "接收数据量合计：1000byte");
  EXPECT_EQ(StatusText(*frame, kSentPart), "发送数据量合计：1.13KB");
}

TEST_F(ViewerMainWindowTest, ColumnChoiceSurvivesARestart) {
  {
    auto frame = Open("7");
    EXPECT_EQ(GridColumns(*frame), 12);
    HWND list = ColumnList(*frame);
    ASSERT_EQ(ListView_GetItemCount(list), 12);
    for (int i = 0; i < 12; ++i) EXPECT_TRUE(ListView_GetCheckState(list, i)) << i;
    // Unchecking entry 9 removes the grid column at once, leaving 11.
    ListView_SetCheckState(list, 9, FALSE);  // "设备名称"
    EXPECT_EQ(GridColumns(*frame), 11);
    SendMessageW(frame->Handle(), WM_CLOSE, 0, 0);
    // A null handle shows the close destroyed the window, and so wrote the settings.
    EXPECT_EQ(frame->Handle(), nullptr);
  }
  // The saved section starts with 0=1 and keeps 9=0. Reopening must restore both the check state
  // and the column count.
  EXPECT_NE(ReadIni().find("[ColumnOptions]\r\n0=1\r\n"), std::string::npos);
  EXPECT_NE(ReadIni().find("\r\n9=0\r\n"), std::string::npos);
  auto again = Open("7");
  EXPECT_FALSE(ListView_GetCheckState(ColumnList(*again), 9));
  EXPECT_EQ(GridColumns(*again), 11);
}

TEST_F(ViewerMainWindowTest, AMissingSettingsFileAtCloseEndsTheProgramWithoutWriting) {
  auto frame = Open("7");
  // Deleted after opening, so only the close path sees it missing: the close must end the program
  // and not create the file again.
  std::filesystem::remove(IniPath());
  SendMessageW(frame->Handle(), WM_CLOSE, 0, 0);
  EXPECT_EQ(terminated, 1);
  EXPECT_FALSE(std::filesystem::exists(IniPath()));
}

TEST_F(ViewerMainWindowTest, ExportWritesAnExcelFileAndKeepsTheCurrentRecord) {
  // 300 rows put the focused row 120 well inside the list.
  fixture.AddMany(300, {"2004-03-01"});
  auto frame = Open("0");
  HWND grid = Grid(*frame);
  ListView_SetItemState(grid, 120, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  std::string path = fixture.Folder() + "所有记录.xls";
  frame->logic.Export(path);
  // Export returns before it finishes. Pumping dispatches the calls it hands to this thread until
  // Exporting reports false.
  PumpMessagesWhile([&] { return frame->logic.Exporting(); });
  // The narrow path goes through ToWide so std::filesystem opens the same name the viewer wrote.
  std::ifstream file(std::filesystem::path(tallyra::win32::ToWide(path)), std::ios::binary);
  char signature[8] = {};
  file.read(signature, 8);
  EXPECT_EQ(std::string(signature, 8), "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
  // Focus must still be on row 120 after the export refills nothing.
  EXPECT_EQ(ListView_GetNextItem(grid, -1, LVNI_FOCUSED), 120);
}

TEST_F(ViewerMainWindowTest, TheQueryPanelRollsUpClosesAndComesBackWithQuery) {
  auto frame = Open("7");
  HWND panel = FindWindowExW(frame->Handle(), nullptr, kPanelClass, nullptr);
  auto height = [&] {
    RECT rect;
    GetWindowRect(panel, &rect);
    return rect.bottom - rect.top;
  };
  // Measured before rolling up. Closing and showing the query again must restore this exact
  // height, not the rolled-up one.
  int full = height();
  SendMessageW(frame->Handle(), WM_COMMAND, kIdRollUp, 0);
  EXPECT_LT(height(), full / 4);
  SendMessageW(frame->Handle(), WM_COMMAND, kIdClosePanel, 0);
  EXPECT_FALSE(IsWindowVisible(panel));
  SendMessageW(frame->Handle(), WM_COMMAND, kIdShowQuery, 0);
  EXPECT_TRUE(IsWindowVisible(panel));
  EXPECT_EQ(height(), full);
}

TEST_F(ViewerMainWindowTest, ClosingDuringAQueryAbortsItAndThenCloses) {
  fixture.AddMany(50000, {"2004-03-01"});
  auto frame = Open("7");
  // Posted, so the close waits in the queue while the sent kIdViewAll starts a 50000-row query.
  // The title staying plain shows the query ended without its results.
  PostMessageW(frame->Handle(), WM_CLOSE, 0, 0);
  SendMessageW(frame->Handle(), WM_COMMAND, kIdViewAll, 0);
  EXPECT_EQ(Title(*frame), "TallyraXP - 上网记录查询器");  // the query was aborted
  MSG message;
  // Dispatches leftover messages until the window is gone or the queue is empty.
  while (frame->Handle() && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
    DispatchMessageW(&message);
  EXPECT_EQ(frame->Handle(), nullptr);
  // The aborted query still leaves the close to save the column settings.
  EXPECT_NE(ReadIni().find("[ColumnOptions]"), std::string::npos);
}

}  // namespace
}  // namespace tallyra::ledgerly::win32
