// Times and weighs the real Ledgerly.exe from outside, for scripts/bench.
//   ledgerly_probe open FOLDER ROWS
//     starts FOLDER\Ledgerly.exe 0 ("所有记录") and prints, one per line as
//     "<name>\t<value>": window_ms (start to the window shown), count_ms
//     (start to "记录数：ROWS" in the status bar), first_screen_ms (window
//     shown to the grid's first row readable), private_mb and
//     working_set_mb a moment after both.
//   ledgerly_probe export FOLDER ROWS FILE
//     the same start, then "导出数据" into FILE (a new .xls) through the save
//     dialog (its extension picks the format); prints idle_private_mb
//     (before the export), peak_private_mb (during it), export_s,
//     gauge_moved (1 when the gauge left 0) and file_bytes.
//   ledgerly_probe cancel FOLDER ROWS FILE
//     the same export, cancelled with "取消(&C)" once the gauge moved;
//     prints cancel_ms (the cancel to the export's end) and file_left (1
//     when FILE exists afterwards).
//   ledgerly_probe chart FOLDER ROWS
//     the same start with the chart pane shown (FOLDER's Tallyra.ini says
//     so); prints chart_ms: the grid's first row readable to the pane's
//     bars on screen (0 when they were there first).
// Exit code 0 when done, 1 when the viewer did not get there within the
// time allowed, 2 for a wrong command line.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "ledgerly/win32/ViewerControls.h"
#include "tests/win32/bench/RemoteControls.h"
#include "tests/win32/bench/ViewerProcess.h"
#include "tests/win32/ui/TallyraProcess.h"

namespace {

using namespace tallyra::bench;
namespace fs = std::filesystem;

constexpr double kPatienceMs = 600000;
constexpr DWORD kPollMs = 2;
constexpr DWORD kSettleMs = 1000;
constexpr DWORD kSampleMs = 20;
constexpr UINT kGaugePatienceMs = 50;
constexpr int kFileNameBox = 0x47C;  // cmb13, the save dialog's file name

double NowMs() {
  static const double perMs = [] {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(frequency.QuadPart) / 1000.0;
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) / perMs;
}

void Print(const char* name, double value) { std::printf("%s\t%.1f\n", name, value); }

double Megabytes(std::uint64_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

// Polls `done` until it holds; false when the viewer ended or time ran out.
bool PollUntil(const ViewerProcess& viewer, double since, const std::function<bool()>& done) {
  while (!done()) {
    if (!viewer.Running() || NowMs() - since > kPatienceMs) return false;
    Sleep(kPollMs);
  }
  return true;
}

// Whether the chart pane shows a bar: a pixel of the bars' colour on the
// line a fifth of the pane's height above its bottom.
bool ChartDrawn(const ViewerWindows& windows) {
  HWND pane = GetDlgItem(windows.main, tallyra::ledgerly::win32::kIdChart);
  if (!pane || !IsWindowVisible(pane)) return false;
  RECT area;
  GetWindowRect(pane, &area);
  const int y = area.bottom - (area.bottom - area.top) / 5;
  const COLORREF bars = GetSysColor(COLOR_HIGHLIGHT);
  HDC screen = GetDC(nullptr);
  bool found = false;
  for (int x = area.left; x < area.right && !found; x += 8) found = GetPixel(screen, x, y) == bars;
  ReleaseDC(nullptr, screen);
  return found;
}

struct Opened {
  ViewerWindows windows;
  double windowMs = 0, countMs = 0, firstScreenMs = 0;
  double chartMs = 0;  // the first row readable to the chart's bars drawn
  Memory memory;       // a moment after the count and the first row
};

// Starts the viewer on "所有记录" and waits for its count and first row,
// and for the chart's bars when `chart`.
std::optional<Opened> Open(const ViewerProcess& viewer, double started, std::int64_t rows,
                           bool chart) {
  const std::wstring count = L"记录数：" + std::to_wstring(rows);
  Opened opened;
  double shown = 0, counted = 0, firstRow = 0, charted = 0;
  bool done = PollUntil(viewer, started, [&] {
    if (!shown) {
      auto windows = viewer.ShownWindows();
      if (!windows) return false;
      opened.windows = *windows;
      shown = NowMs();
    }
    const ViewerWindows& w = opened.windows;
    if (!counted &&
        StatusPartText(viewer.Handle(), w.status, tallyra::ledgerly::win32::kCountPart) == count)
      counted = NowMs();
    if (!firstRow && SendWithin(w.grid, LVM_GETITEMCOUNT, 0, 0).value_or(0) > 0) {
      // Sub-item 0 is the grid's blank first column.
      auto text = ListCellText(viewer.Handle(), w.grid, 0, 1);
      if (text && !text->empty()) firstRow = NowMs();
    }
    if (chart && !charted && ChartDrawn(w)) charted = NowMs();
    return counted && firstRow && (charted || !chart);
  });
  if (!done) return std::nullopt;
  opened.windowMs = shown - started;
  opened.countMs = counted - started;
  opened.firstScreenMs = firstRow - shown;
  opened.chartMs = std::max(0.0, charted - firstRow);
  Sleep(kSettleMs);
  auto memory = viewer.ReadMemory();
  if (!memory) return std::nullopt;
  opened.memory = *memory;
  return opened;
}

// Starts the viewer, opens it and hands it to `measure`; 1 when it did not
// open.
int WithOpenViewer(const fs::path& folder, std::int64_t rows,
                   const std::function<int(const ViewerProcess&, const Opened&)>& measure,
                   bool chart = false) {
  const double started = NowMs();
  ViewerProcess viewer(folder, L"0");
  if (!viewer.Started()) return 1;
  auto opened = Open(viewer, started, rows, chart);
  return opened ? measure(viewer, *opened) : 1;
}

int OpenCommand(const fs::path& folder, std::int64_t rows) {
  return WithOpenViewer(folder, rows, [](const ViewerProcess&, const Opened& opened) {
    Print("window_ms", opened.windowMs);
    Print("count_ms", opened.countMs);
    Print("first_screen_ms", opened.firstScreenMs);
    Print("private_mb", Megabytes(opened.memory.privateBytes));
    Print("working_set_mb", Megabytes(opened.memory.workingSet));
    return 0;
  });
}

// The file is whole once it is there and nobody holds it open any more.
std::optional<std::uint64_t> FinishedFileSize(const fs::path& file) {
  tallyra::win32::UniqueHandle handle = tallyra::win32::OwnHandle(
      CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  LARGE_INTEGER size{};
  if (!handle || !GetFileSizeEx(handle.get(), &size) || size.QuadPart == 0) return std::nullopt;
  return static_cast<std::uint64_t>(size.QuadPart);
}

// Chooses "导出数据" and names `file` in the save dialog; false when the
// dialog did not come.
bool StartExport(const ViewerProcess& viewer, const Opened& opened, const fs::path& file) {
  PostMessageW(opened.windows.main, WM_COMMAND, tallyra::ledgerly::win32::kIdExport, 0);
  HWND dialog = tallyra::e2e::WaitForTopWindow(
      GetProcessId(viewer.Handle()), L"#32770",
      [](HWND found) { return GetDlgItem(found, kFileNameBox) != nullptr; });
  if (!dialog) return false;
  SetDlgItemTextW(dialog, kFileNameBox, file.c_str());
  PostMessageW(dialog, WM_COMMAND, IDOK, 0);
  return true;
}

bool GaugeMoved(const Opened& opened) {
  return opened.windows.gauge &&
         SendWithin(opened.windows.gauge, PBM_GETPOS, 0, 0, kGaugePatienceMs).value_or(0) > 0;
}

int Export(const ViewerProcess& viewer, const Opened& opened, const fs::path& file) {
  const double exportStarted = NowMs();
  if (!StartExport(viewer, opened, file)) return 1;

  std::uint64_t peak = opened.memory.privateBytes;
  bool gaugeMoved = false;
  std::optional<std::uint64_t> bytes;
  double lastGaugeLook = 0;
  while (!(bytes = FinishedFileSize(file))) {
    if (!viewer.Running() || NowMs() - exportStarted > kPatienceMs) return 1;
    if (auto memory = viewer.ReadMemory()) peak = std::max(peak, memory->privateBytes);
    // A busy window is not asked again at every sample.
    if (NowMs() - lastGaugeLook > 10 * kSampleMs) {
      lastGaugeLook = NowMs();
      gaugeMoved |= GaugeMoved(opened);
    }
    Sleep(kSampleMs);
  }
  Print("idle_private_mb", Megabytes(opened.memory.privateBytes));
  Print("peak_private_mb", Megabytes(peak));
  Print("export_s", (NowMs() - exportStarted) / 1000.0);
  std::printf("gauge_moved\t%d\n", gaugeMoved ? 1 : 0);
  Print("file_bytes", static_cast<double>(*bytes));
  return 0;
}

// The query panel's "查询(&Q)", disabled while an export runs.
HWND RunQueryButton(const Opened& opened) {
  HWND panel =
      FindWindowExW(opened.windows.main, nullptr, tallyra::ledgerly::win32::kPanelClass, nullptr);
  return GetDlgItem(panel, tallyra::ledgerly::win32::kIdRunQuery);
}

int Cancel(const ViewerProcess& viewer, const Opened& opened, const fs::path& file) {
  const double started = NowMs();
  if (!StartExport(viewer, opened, file)) return 1;
  HWND runQuery = RunQueryButton(opened);
  if (!PollUntil(viewer, started, [&] { return GaugeMoved(opened); })) return 1;
  const double cancelled = NowMs();
  PostMessageW(opened.windows.main, WM_COMMAND, tallyra::ledgerly::win32::kIdAbort, 0);
  if (!PollUntil(viewer, cancelled, [&] { return IsWindowEnabled(runQuery) != FALSE; })) return 1;
  Print("cancel_ms", NowMs() - cancelled);
  std::printf("file_left\t%d\n", fs::exists(file) ? 1 : 0);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  _setmode(_fileno(stdout), _O_BINARY);  // plain line ends for the script
  const std::wstring command = argc > 1 ? argv[1] : L"";
  if (command == L"open" && argc == 4) return OpenCommand(argv[2], _wtoi64(argv[3]));
  if (command == L"export" && argc == 5) {
    const fs::path file = argv[4];
    return WithOpenViewer(argv[2], _wtoi64(argv[3]),
                          [&](const ViewerProcess& viewer, const Opened& opened) {
                            return Export(viewer, opened, file);
                          });
  }
  if (command == L"cancel" && argc == 5) {
    const fs::path file = argv[4];
    return WithOpenViewer(argv[2], _wtoi64(argv[3]),
                          [&](const ViewerProcess& viewer, const Opened& opened) {
                            return Cancel(viewer, opened, file);
                          });
  }
  if (command == L"chart" && argc == 4) {
    return WithOpenViewer(
        argv[2], _wtoi64(argv[3]),
        [](const ViewerProcess&, const Opened& opened) {
          Print("chart_ms", opened.chartMs);
          return 0;
        },
        true);
  }
  std::fputs(
      "usage: ledgerly_probe open FOLDER ROWS | export FOLDER ROWS FILE | cancel FOLDER ROWS FILE"
      " | chart FOLDER ROWS\n",
      stderr);
  return 2;
}
