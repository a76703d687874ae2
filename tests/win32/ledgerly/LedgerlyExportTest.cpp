// "导出数据" in the real Ledgerly.exe: the save dialog, the workbook it
// writes beside the window, a cancel part way through, and the CSV and JSON
// files as other programs read them.
#include <windows.h>
// After windows.h.
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/win32/AnsiCodec.h"
#include "common/win32/Handles.h"
#include "common/win32/Wide.h"
#include "common/win32/Win32Clock.h"
#include "common/win32/Win32FileSystem.h"
#include "common/win32/Win32UiThread.h"
#include "ledgerly/TotalsText.h"
#include "ledgerly/Viewer.h"
#include "ledgerly/win32/ViewerControls.h"
#include "tests/native/ledgerly/FixtureDatabase.h"
#include "tests/native/ledgerly/RecordingViewerView.h"
#include "tests/win32/ledgerly/LedgerlyProcess.h"
#include "tests/win32/ledgerly/PumpMessages.h"
#include "tests/win32/ledgerly/RemoteViewer.h"
#include "tests/win32/ui/TallyraProcess.h"

namespace tallyra::ledgerly::win32 {
namespace {

namespace fs = std::filesystem;
using tallyra::win32::FromWide;

// The export of "所有记录" written by the viewer's logic in this process.
std::string ExportInProcess(const std::string& folder, const std::string& path) {
  // The same services and folder as the program uses, but built in this process, so the two
  // exports can be compared byte for byte.
  tallyra::win32::Win32Clock clock;
  tallyra::win32::Win32RegionalSettings regional;
  tallyra::win32::Win32FileSystem files;
  tallyra::win32::Win32Locks locks;
  tallyra::win32::AnsiCodec codec;
  tallyra::win32::Win32UiThread ui;
  testing::RecordingViewerView view;
  Viewer viewer({clock, regional, files, locks, codec, ui, view.EndProcess()}, folder, view);
  // Start runs only when OpenDatabase succeeds. "0" is the argument the program is started with in
  // the test.
  EXPECT_TRUE(viewer.OpenDatabase() && viewer.Start("0"));
  viewer.Export(path);
  // Export returns at once. Messages are pumped so that the work posted to this thread runs until
  // Exporting() turns false.
  PumpMessagesWhile([&] { return viewer.Exporting(); });
  return Bytes(tallyra::win32::ToWide(path));
}

// filter is passed on to SaveThroughDialog with the file name; 3 is the filter used for JSON in
// the test below.
void ExportTo(const LedgerlyProcess& viewer, HWND window, const fs::path& file, int filter = 0) {
  SaveThroughDialog(viewer, window, kIdExport, file, filter);
}

// A full export, then a second one aborted once its progress bar has moved. The finished workbook
// must match the in-process export.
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
    // The end of an export is judged by the query button being enabled again, not by the file
    // appearing.
    auto exportEnded = [&] { return IsWindowEnabled(runQuery) != FALSE; };

    ExportTo(viewer, window, folder / L"所有记录.xls");
    EXPECT_TRUE(e2e::WaitUntil([&] { return fs::exists(folder / L"所有记录.xls"); }));
    EXPECT_TRUE(e2e::WaitUntil(exportEnded));
    written = Bytes(folder / L"所有记录.xls");

    ExportTo(viewer, window, folder / L"cancelled.xls");
    // The abort is sent only after the gauge shows progress, so it hits an export that is under
    // way.
    ASSERT_TRUE(e2e::WaitUntil([&] { return SendMessageW(gauge, PBM_GETPOS, 0, 0) > 0; }));
    PostMessageW(window, WM_COMMAND, kIdAbort, 0);
    EXPECT_TRUE(e2e::WaitUntil(exportEnded));
    // After the abort the gauge is back at zero and no file whose name starts with "cancelled" is
    // left in the folder.
    EXPECT_EQ(SendMessageW(gauge, PBM_GETPOS, 0, 0), 0);
    for (const auto& entry : fs::directory_iterator(folder))
      EXPECT_FALSE(entry.path().filename().wstring().starts_with(L"cancelled"))
          << FromWide(entry.path().filename().wstring());

    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(viewer.WaitForExit(), 0u);
  }
  EXPECT_TRUE(written.starts_with("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"));
  // The size must exceed 10,000,000 bytes, more than 100 bytes for each of the 100000 records.
  EXPECT_GT(written.size(), 100000u * 100);
  EXPECT_TRUE(written == ExportInProcess(fixture.Folder(), fixture.Folder() + "here.xls"))
      << "the program's file differs from the viewer's own export";
}

// Wine's own name of a file, as the programs of the host know it.
std::string UnixPath(const fs::path& path) {
  using UnixName = char*(CDECL*)(const wchar_t*);
  // The function is looked up at run time and is missing outside Wine, which gives an empty
  // string.
  auto unixName = reinterpret_cast<UnixName>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (!unixName) return {};
  char* name = unixName(path.c_str());
  if (!name) return {};
  std::string found = name;
  // The name is freed on the process heap after it has been copied.
  HeapFree(GetProcessHeap(), 0, name);
  return found;
}

// What tests/win32/ledgerly/check_exports.py, started on the host (Wine
// runs a host program named to CreateProcess), read in the two files.
std::map<std::string, std::string> ReadByOtherPrograms(const fs::path& csv, const fs::path& json,
                                                       const fs::path& result) {
  // The command line carries the raw Python path, the script path and the three files as host
  // paths, each one quoted.
  std::wstring python = tallyra::win32::ToWide(TALLYRA_PYTHON);
  std::wstring line =
      L"\"" + python + L"\" \"" + tallyra::win32::ToWide(TALLYRA_CHECK_EXPORTS) + L"\"";
  for (const fs::path& path : {csv, json, result})
    line += L" \"" + tallyra::win32::ToWide(UnixPath(path)) + L"\"";
  // The slashes are flipped after the line is built, so only the application name gets backslashes
  // and the "Z:" prefix.
  std::replace(python.begin(), python.end(), L'/', L'\\');
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  EXPECT_TRUE(CreateProcessW((L"Z:" + python).c_str(), line.data(), nullptr, nullptr, FALSE, 0,
                             nullptr, nullptr, &startup, &started));
  // A host program gives no handle to wait on: its result file appears whole.
  tallyra::win32::UniqueHandle process(started.hProcess), thread(started.hThread);
  bool done = false;
  // WaitUntil is tried up to three times before giving up.
  for (int minute = 0; minute < 3 && !done; ++minute)
    done = e2e::WaitUntil([&] { return fs::exists(result); });
  EXPECT_TRUE(done) << "nothing read the exports within three minutes";
  std::map<std::string, std::string> found;
  // Each key=value line is split at its first '='. Lines without one are skipped, and a repeated
  // key keeps its last value; for example "csv_rows=3" gives found["csv_rows"] == "3".
  std::istringstream lines(Bytes(result));
  for (std::string entry; std::getline(lines, entry);)
    if (auto equals = entry.find('='); equals != std::string::npos)
      found[entry.substr(0, equals)] = entry.substr(equals + 1);
  // An "error" key means the script could not read something; its text is shown.
  EXPECT_EQ(found.count("error"), 0u) << found["error"];
  return found;
}

std::vector<std::string> Cells(const std::string& row) {
  std::vector<std::string> cells;
  std::istringstream parts(row);
  // Splits on '|' like the script's rows; "a||b" gives {"a", "", "b"} and "a|" gives {"a"}.
  for (std::string cell; std::getline(parts, cell, '|');) cells.push_back(cell);
  return cells;
}

// The connection name has a comma, double quotes and a character outside the BMP. It must come
// back intact from the CSV, from LibreOffice and from the JSON.
TEST(LedgerlyExport, CsvAndJsonFromTheSaveDialogReadBackInPythonAndLibreOffice) {
  testing::FixtureDatabase fixture;
  fixture.Add({.date = "2004-03-09", .userName = "admin", .seconds = 1, .minutes = 1});
  fixture.Add({.date = "2004-03-10",
               .userName = "李四",
               .seconds = 59,
               .minutes = 1,
               .received = 1500,
               .sent = 1000});
  const std::string netName = "宽带,\"家\"\xF0\x9F\x93\xB6";  // 📶, beyond the BMP
  fixture.Add({.date = "2004-03-11",
               .userName = "张三",
               .netName = netName,
               .seconds = 3725,
               .minutes = 63,
               .received = 1610612736,
               .sent = 2048});
  const fs::path folder = tallyra::win32::ToWide(fixture.Folder());
  std::ofstream(folder / L"Tallyra.ini", std::ios::binary) << "[Options]\r\nISP=21\r\n";

  std::wstring windowText;
  std::string count, received, sent;
  {
    LedgerlyProcess viewer(folder, L"0");
    HWND window = e2e::WaitForTopWindow(viewer.Id(), L"TMainFrm", [](HWND candidate) {
      return e2e::WindowText(candidate) == L"TallyraXP - 上网记录查询器 (所有上网记录)";
    });
    ASSERT_NE(window, nullptr);
    HWND status = GetDlgItem(window, kIdStatus);
    // The three records must be counted before exporting, or the export could start on an empty
    // grid.
    ASSERT_TRUE(e2e::WaitUntil(
        [&] { return StatusPartText(viewer.Id(), status, kCountPart) == "记录数：3"; }));
    HWND runQuery = GetDlgItem(FindWindowExW(window, nullptr, kPanelClass, nullptr), kIdRunQuery);
    auto exportEnded = [&] { return IsWindowEnabled(runQuery) != FALSE; };

    // ".csv" typed under the first filter (.xls); no extension under "JSON 文件".
    ExportTo(viewer, window, folder / L"记录.csv");
    EXPECT_TRUE(e2e::WaitUntil([&] { return fs::exists(folder / L"记录.csv"); }));
    EXPECT_TRUE(e2e::WaitUntil(exportEnded));
    // The JSON filter adds the extension, so 记录 becomes 记录.json.
    ExportTo(viewer, window, folder / L"记录", 3);
    EXPECT_TRUE(e2e::WaitUntil([&] { return fs::exists(folder / L"记录.json"); }));
    EXPECT_TRUE(e2e::WaitUntil(exportEnded));

    windowText = e2e::DialogText(window);
    count = StatusPartText(viewer.Id(), status, kCountPart);
    received = StatusPartText(viewer.Id(), status, kReceivedPart);
    sent = StatusPartText(viewer.Id(), status, kSentPart);
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(viewer.WaitForExit(), 0u);
  }
  // The first export, made under the .xls filter, kept the typed .csv and wrote no workbook.
  EXPECT_FALSE(fs::exists(folder / L"记录.xls"));

  auto read =
      ReadByOtherPrograms(folder / L"记录.csv", folder / L"记录.json", folder / L"read.txt");
  EXPECT_EQ(read["csv_bom"], "True");
  EXPECT_EQ(read["csv_crlf"], "True");
  EXPECT_EQ(read["csv_rows"], "3");
  EXPECT_EQ(read["calc_rows"], "3");
  // The visible columns' titles, in the grid's order, as both read them.
  std::vector<std::string> titles = Cells(read["csv_header"]);
  std::vector<std::string> expected;
  // expected holds the same titles in kGridColumns order, so the comparison checks the order of
  // the header, not which columns are visible.
  for (const GridColumn& column : kGridColumns)
    if (std::find(titles.begin(), titles.end(), column.title) != titles.end())
      expected.emplace_back(column.title);
  EXPECT_EQ(titles, expected);
  // At least five titles, so that an almost empty header cannot pass the order check.
  EXPECT_GE(titles.size(), 5u) << read["csv_header"];
  EXPECT_EQ(read["calc_header"], read["csv_header"]);
  // The newest record first, its user and connection name intact.
  auto at = [&](const std::string& row, std::string_view title) {
    auto column = std::find(titles.begin(), titles.end(), title) - titles.begin();
    auto cells = Cells(row);
    return static_cast<std::size_t>(column) < cells.size() ? cells[column] : std::string("-");
  };
  // Both readers must see 2004-03-11, the newest record, first.
  for (const std::string& row : {read["csv_first"], read["calc_first"]}) {
    EXPECT_EQ(at(row, "用户"), "张三") << row;
    EXPECT_EQ(at(row, "连接名称"), netName) << row;
  }
  EXPECT_EQ(at(read["csv_first"], "开始时间"), "2004-03-11 08:30:05");

  EXPECT_EQ(read["json_format"], "tallyra-records 1 True");
  EXPECT_EQ(read["json_rows"], "3");
  EXPECT_EQ(read["json_first_net"], netName);
  // The same totals as the window's.
  EXPECT_EQ(count, "记录数：" + read["json_rows"]);
  // The minute total turned into seconds and the real-time total appear side by side in the
  // window, with the label between them.
  EXPECT_NE(windowText.find(tallyra::win32::ToWide(
                TotalDurationText(std::stoll(read["UseMin"]) * 60) + "实际上网合计：" +
                TotalDurationText(std::stoll(read["UseTimeI"])))),
            std::wstring::npos)
      << FromWide(windowText);
  // The byte totals from the JSON, formatted as the window formats them, must equal the status
  // bar's parts.
  EXPECT_EQ(received, "接收数据量合计：" + TotalAmountText(std::stod(read["RecByteI"])));
  EXPECT_EQ(sent, "发送数据量合计：" + TotalAmountText(std::stod(read["SentByteI"])));
}

}  // namespace
}  // namespace tallyra::ledgerly::win32
