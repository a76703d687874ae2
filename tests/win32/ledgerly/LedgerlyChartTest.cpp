// "按月汇总" and the chart pane in the real Ledgerly.exe: the summary's grid
// and export, the bars as drawn on screen, the keyboard walk along them and
// the chart saved as a PNG.
#include <windows.h>
// After windows.h.
#include <commctrl.h>
#include <wincodec.h>
#include <wrl/client.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/win32/Wide.h"
#include "ledgerly/win32/ViewerControls.h"
#include "tests/native/ledgerly/FixtureDatabase.h"
#include "tests/win32/ledgerly/LedgerlyProcess.h"
#include "tests/win32/ledgerly/RemoteViewer.h"
#include "tests/win32/ui/TallyraProcess.h"

namespace tallyra::ledgerly::win32 {
namespace {

namespace fs = std::filesystem;
using Microsoft::WRL::ComPtr;
using tallyra::win32::FromWide;

HWND WaitForViewer(const LedgerlyProcess& viewer, const std::wstring& title) {
  return e2e::WaitForTopWindow(viewer.Id(), L"TMainFrm",
                               [&](HWND candidate) { return e2e::WindowText(candidate) == title; });
}

TEST(LedgerlyChart, TheMonthSummaryShowsOneRowPerBillingMonthAndExportsThem) {
  testing::FixtureDatabase fixture;
  fixture.Add({.date = "2004-01-05", .seconds = 3600, .minutes = 60, .received = 1536});
  fixture.Add({.date = "2004-02-25", .seconds = 120, .minutes = 2});
  fixture.Add({.date = "2004-03-10", .seconds = 61, .minutes = 2, .sent = 2048});
  const fs::path folder = tallyra::win32::ToWide(fixture.Folder());
  std::ofstream(folder / L"Tallyra.ini", std::ios::binary) << "[Options]\r\nISP=21\r\n";

  LedgerlyProcess viewer(folder, L"0");
  HWND window = WaitForViewer(viewer, L"TallyraXP - 上网记录查询器 (所有上网记录)");
  ASSERT_NE(window, nullptr);
  PostMessageW(window, WM_COMMAND, kIdViewSummary, 0);
  ASSERT_TRUE(e2e::WaitUntil(
      [&] { return e2e::WindowText(window) == L"TallyraXP - 上网记录查询器 (按月汇总)"; }));
  HWND grid = GetDlgItem(window, kIdGrid);
  EXPECT_EQ(SendMessageW(grid, LVM_GETITEMCOUNT, 0, 0), 3);
  // Sub-item 0 is the grid's empty first column.
  std::vector<std::string> newest, oldest;
  for (int column = 1; column <= 6; ++column) {
    newest.push_back(ListCellText(viewer.Id(), grid, 0, column));
    oldest.push_back(ListCellText(viewer.Id(), grid, 2, column));
  }
  EXPECT_EQ(newest,
            (std::vector<std::string>{"2004年03月", "2", "00:04:00", "00:03:01", "0byte", "2KB"}));
  EXPECT_EQ(oldest, (std::vector<std::string>{"2004年01月", "1", "01:00:00", "01:00:00", "1.5KB",
                                              "0byte"}));

  HWND runQuery = GetDlgItem(FindWindowExW(window, nullptr, kPanelClass, nullptr), kIdRunQuery);
  SaveThroughDialog(viewer, window, kIdExport, folder / L"按月汇总.csv");
  EXPECT_TRUE(e2e::WaitUntil([&] { return fs::exists(folder / L"按月汇总.csv"); }));
  EXPECT_TRUE(e2e::WaitUntil([&] { return IsWindowEnabled(runQuery) != FALSE; }));
  EXPECT_EQ(Bytes(folder / L"按月汇总.csv"),
            "\xEF\xBB\xBF结帐月,上网次数,按分计时,实际上网时长,接收,发送\r\n"
            "2004-03,2,4,181,0,2048\r\n"
            "2004-02,0,0,0,0,0\r\n"
            "2004-01,1,60,3600,1536,0\r\n");
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(viewer.WaitForExit(), 0u);
}

// The lowest pixel of `colour` in the column at `x` of the screen, between
// `top` and `bottom`; `top` - 1 when there is none.
int LowestOf(HDC screen, int x, int top, int bottom, COLORREF colour) {
  int y = bottom - 1;
  while (y >= top && GetPixel(screen, x, y) != colour) --y;
  return y;
}

// The run of `colour` upwards from `base` in the column at `x`: a bar.
int RunUp(HDC screen, int x, int base, int top, COLORREF colour) {
  int height = 0;
  for (int y = base; y >= top && GetPixel(screen, x, y) == colour; --y) ++height;
  return height;
}

// COM on the test's thread for the decoder, for one test.
struct ComApartment {
  ComApartment() : entered(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
  ~ComApartment() {
    if (entered) CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;
  bool entered;
};

// The size of the PNG picture in `path`, decoded whole by WIC; nothing while
// it cannot be.
std::optional<SIZE> DecodedPngSize(const fs::path& path) {
  ComPtr<IWICImagingFactory> factory;
  ComPtr<IWICBitmapDecoder> decoder;
  ComPtr<IWICBitmapFrameDecode> frame;
  GUID format{};
  UINT width = 0, height = 0;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                              IID_PPV_ARGS(&factory))) ||
      FAILED(factory->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ,
                                                WICDecodeMetadataCacheOnDemand, &decoder)) ||
      FAILED(decoder->GetContainerFormat(&format)) || format != GUID_ContainerFormatPng ||
      FAILED(decoder->GetFrame(0, &frame)) || FAILED(frame->GetSize(&width, &height)))
    return std::nullopt;
  std::vector<BYTE> pixels(static_cast<std::size_t>(width) * height * 4);
  WICRect all{0, 0, static_cast<INT>(width), static_cast<INT>(height)};
  // Its own format may have fewer bytes a pixel; four is room for any.
  if (FAILED(frame->CopyPixels(&all, width * 4, static_cast<UINT>(pixels.size()), pixels.data())))
    return std::nullopt;
  return SIZE{static_cast<LONG>(width), static_cast<LONG>(height)};
}

TEST(LedgerlyChart, TheBarsFollowTheDaysTheKeysWalkThemAndTheChartSavesAsAPng) {
  testing::FixtureDatabase fixture;
  const int hours[] = {1, 2, 0, 4, 3};  // 1 to 5 March; nothing on the 3rd
  for (int day = 0; day < 5; ++day)
    if (hours[day] > 0)
      fixture.Add({.date = "2004-03-0" + std::to_string(day + 1),
                   .seconds = hours[day] * 3600,
                   .minutes = hours[day] * 60});
  const fs::path folder = tallyra::win32::ToWide(fixture.Folder());
  std::ofstream(folder / L"Tallyra.ini", std::ios::binary)
      << "[Options]\r\nISP=21\r\n[ChartOptions]\r\nShown=1\r\n";

  ComApartment com;
  ASSERT_TRUE(com.entered);
  LedgerlyProcess viewer(folder, L"0");
  HWND window = WaitForViewer(viewer, L"TallyraXP - 上网记录查询器 (所有上网记录)");
  ASSERT_NE(window, nullptr);
  HWND pane = GetDlgItem(window, kIdChart);
  ASSERT_TRUE(e2e::WaitUntil([&] { return IsWindowVisible(pane) != FALSE; }));

  // The bars' heights on screen, at the middle of each of the five slots,
  // once the chart is painted.
  RECT client;
  GetClientRect(pane, &client);
  POINT origin{0, 0};
  ClientToScreen(pane, &origin);
  std::vector<int> heights;
  std::vector<int> before;
  // Measured until two looks agree: the window may still be growing to its
  // maximised size.
  auto measure = [&] {
    before = heights;
    heights.clear();
    GetClientRect(pane, &client);
    origin = {0, 0};
    ClientToScreen(pane, &origin);
    const COLORREF bars = GetSysColor(COLOR_HIGHLIGHT);
    auto middle = [&](int bar) { return origin.x + client.right * (2 * bar + 1) / 10; };
    HDC screen = GetDC(nullptr);
    // Every bar stands on the same line: the tallest one's foot.
    int base = LowestOf(screen, middle(3), origin.y, origin.y + client.bottom, bars);
    for (int bar = 0; bar < 5; ++bar)
      heights.push_back(RunUp(screen, middle(bar), base, origin.y, bars));
    ReleaseDC(nullptr, screen);
    return heights[3] > 20 && heights == before;
  };
  ASSERT_TRUE(e2e::WaitUntil(measure)) << "no bar found on screen";
  for (int bar = 0; bar < 5; ++bar)
    EXPECT_NEAR(heights[bar], heights[3] * hours[bar] / 4.0, 1.5) << "bar " << bar;

  // Right from nothing chosen is the first day; End the last; Left one back.
  HWND status = GetDlgItem(window, kIdStatus);
  const struct {
    WPARAM key;
    std::string figures;
  } walk[] = {
      {VK_RIGHT,
       "2004-03-01：上网 1 次，实际上网 01:00:00，按分计时 01:00:00，接收 0byte，发送 0byte"},
      {VK_RIGHT,
       "2004-03-02：上网 1 次，实际上网 02:00:00，按分计时 02:00:00，接收 0byte，发送 0byte"},
      {VK_RIGHT,
       "2004-03-03：上网 0 次，实际上网 00:00:00，按分计时 00:00:00，接收 0byte，发送 0byte"},
      {VK_END,
       "2004-03-05：上网 1 次，实际上网 03:00:00，按分计时 03:00:00，接收 0byte，发送 0byte"},
      {VK_LEFT,
       "2004-03-04：上网 1 次，实际上网 04:00:00，按分计时 04:00:00，接收 0byte，发送 0byte"},
  };
  for (const auto& step : walk) {
    PostMessageW(pane, WM_KEYDOWN, step.key, 0);
    EXPECT_TRUE(e2e::WaitUntil([&] {
      return StatusPartText(viewer.Id(), status, 0) == step.figures;
    })) << step.figures
        << " but " << StatusPartText(viewer.Id(), status, 0);
    EXPECT_EQ(FromWide(e2e::WindowText(pane)), step.figures);
  }
  // The same figures in a tip beside the chosen bar.
  EXPECT_TRUE(e2e::WaitUntil([&] {
    return e2e::FindTopWindow(viewer.Id(), TOOLTIPS_CLASSW,
                              [](HWND tip) { return IsWindowVisible(tip) != FALSE; }) != nullptr;
  }));

  GetClientRect(pane, &client);
  SaveThroughDialog(viewer, window, kIdSaveChart, folder / L"图表.png");
  // Read whole by the system's decoder, once it is written.
  std::optional<SIZE> decoded;
  EXPECT_TRUE(
      e2e::WaitUntil([&] { return (decoded = DecodedPngSize(folder / L"图表.png")).has_value(); }));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->cx, client.right);
  EXPECT_EQ(decoded->cy, client.bottom);

  // "复制图表": the same picture on the clipboard, as a bitmap.
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
  PostMessageW(window, WM_COMMAND, kIdCopyChart, 0);
  BITMAPINFOHEADER copied{};
  EXPECT_TRUE(e2e::WaitUntil([&] {
    if (!IsClipboardFormatAvailable(CF_DIB) || !OpenClipboard(nullptr)) return false;
    HANDLE packed = GetClipboardData(CF_DIB);
    const void* header = packed ? GlobalLock(packed) : nullptr;
    if (header) {
      std::memcpy(&copied, header, sizeof copied);
      GlobalUnlock(packed);
    }
    CloseClipboard();
    return header != nullptr;
  }));
  EXPECT_EQ(copied.biWidth, client.right);
  EXPECT_EQ(copied.biHeight, client.bottom);

  // Traffic, then the pane hidden: both remembered at close.
  PostMessageW(window, WM_COMMAND, kIdChartTraffic, 0);
  PostMessageW(window, WM_COMMAND, kIdChartToggle, 0);
  EXPECT_TRUE(e2e::WaitUntil([&] { return !IsWindowVisible(pane); }));
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(viewer.WaitForExit(), 0u);
  EXPECT_NE(Bytes(folder / L"Tallyra.ini").find("[ChartOptions]\r\nShown=0\r\nMeasure=1\r\n"),
            std::string::npos);
}

}  // namespace
}  // namespace tallyra::ledgerly::win32
