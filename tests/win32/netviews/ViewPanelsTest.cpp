/*
 * Tests the connection list, process list and speed graph panels inside a plain STATIC frame in
 * the test's own process. Everything runs on this thread, so sent messages and control
 * notifications reach the panels' callbacks before the call returns. Pump dispatches only messages
 * already queued, such as timer ticks. Each test creates a panel, hooks its std::function
 * callbacks, drives it through list-view and button messages, then checks cells, selection,
 * callback counts or drawn pixels.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <memory>

#include "common/win32/Gdi.h"
#include "common/win32/Handles.h"
#include "common/win32/Wide.h"
#include "tallyra/netviews/win32/ConnectionPanel.h"
#include "tallyra/netviews/win32/ProcessPanel.h"
#include "tallyra/netviews/win32/SpeedGraph.h"

namespace tallyra::netviews {
namespace {

using tallyra::win32::UniqueWindow;

struct ViewPanels : ::testing::Test {
  // Registers the list-view class the panels need. The frame is a STATIC window and needs no
  // registration.
  ViewPanels() {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
  }
  // Destroying the frame at the end also destroys every panel window created inside it.
  UniqueWindow frame{CreateWindowExW(0, L"STATIC", L"frame", WS_OVERLAPPEDWINDOW, 0, 0, 600, 400,
                                     nullptr, nullptr, GetModuleHandleW(nullptr), nullptr)};
};

// Each row has five cells. The first is the index plus tag, so Rows(2, "b") gives "0b" and "1b",
// telling one fill from the next.
std::vector<TextRow> Rows(int count, const std::string& tag = "") {
  std::vector<TextRow> rows;
  for (int i = 0; i < count; ++i)
    rows.push_back({std::to_string(i) + tag, "80", "...", "...", "监听"});
  return rows;
}

std::string Cell(HWND list, int item, int column) {
  wchar_t text[256] = L"";
  ListView_GetItemText(list, item, column, text, 256);
  return tallyra::win32::FromWide(text);
}

int SelectedItem(HWND list) { return ListView_GetNextItem(list, -1, LVNI_SELECTED); }

// Returns as soon as the queue is empty and never waits.
void Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

TEST_F(ViewPanels, ConnectionListHasTheColumnsAndShowsRowsAndTheSelection) {
  win32::ConnectionPanel panel;
  panel.Create(frame.get(), RECT{0, 0, 500, 200}, nullptr);
  HWND list = panel.List();
  HWND header = ListView_GetHeader(list);
  ASSERT_EQ(Header_GetItemCount(header), 5);
  const char* captions[] = {"本地IP", "本地端口", "远程IP", "远程端口", "状态"};
  // Only the first four widths are checked; the state column's width is left unchecked.
  const int widths[] = {100, 60, 105, 60};
  for (int column = 0; column < 5; ++column) {
    wchar_t text[32] = L"";
    LVCOLUMNW info{};
    info.mask = LVCF_TEXT | LVCF_WIDTH;
    info.pszText = text;
    info.cchTextMax = 32;
    ASSERT_TRUE(ListView_GetColumn(list, column, &info));
    EXPECT_EQ(tallyra::win32::FromWide(text), captions[column]);
    if (column < 4) {
      EXPECT_EQ(info.cx, widths[column]);
    }
  }

  std::vector<std::optional<std::size_t>> reported;
  panel.onSelectionChanged = [&](std::optional<std::size_t> index) { reported.push_back(index); };
  // The second argument selects row 3 as part of the fill.
  panel.ShowRows(Rows(5), 3);
  EXPECT_EQ(ListView_GetItemCount(list), 5);
  EXPECT_EQ(Cell(list, 3, 0), "3");
  EXPECT_EQ(Cell(list, 3, 4), "监听");
  EXPECT_EQ(SelectedItem(list), 3);

  panel.ShowRows(Rows(2, "b"), std::nullopt);
  EXPECT_EQ(ListView_GetItemCount(list), 2);
  EXPECT_EQ(Cell(list, 1, 0), "1b");
  EXPECT_EQ(SelectedItem(list), -1);
  // Selection set by filling raises no callback, but the state changes below do.
  EXPECT_TRUE(reported.empty()) << "filling is not the user's selection";

  // The user's click.
  ListView_SetItemState(list, 1, LVIS_SELECTED, LVIS_SELECTED);
  ASSERT_FALSE(reported.empty());
  EXPECT_EQ(reported.back(), 1u);
  ListView_SetItemState(list, 1, 0, LVIS_SELECTED);
  // Clearing the selection reports nullopt.
  EXPECT_EQ(reported.back(), std::nullopt);
}

TEST_F(ViewPanels, ARefreshKeepsTheScrollPosition) {
  win32::ConnectionPanel panel;
  panel.Create(frame.get(), RECT{0, 0, 500, 200}, nullptr);
  HWND list = panel.List();
  // 100 rows in a 200-pixel list with row 60 selected scroll the view, so the top index is above
  // 0. A refill without a selection must keep that top row.
  panel.ShowRows(Rows(100), 60);
  const int top = ListView_GetTopIndex(list);
  ASSERT_GT(top, 0);
  panel.ShowRows(Rows(101, "x"), std::nullopt);
  EXPECT_EQ(ListView_GetTopIndex(list), top);
  EXPECT_EQ(Cell(list, 100, 0), "100x");
}

TEST_F(ViewPanels, TheRefreshTimerTicksUntilStopped) {
  win32::ConnectionPanel panel;
  panel.Create(frame.get(), RECT{0, 0, 500, 200}, nullptr);
  int ticks = 0;
  panel.onTimer = [&] { ++ticks; };
  // A 20 ms timer. The loop waits up to 200 × 10 ms, about 2 seconds, for two ticks.
  panel.Start(std::chrono::milliseconds(20));
  for (int i = 0; i < 200 && ticks < 2; ++i) {
    Sleep(10);
    Pump();
  }
  EXPECT_GE(ticks, 2);
  panel.Stop();
  // This Pump drains ticks queued before Stop, so stoppedAt counts them. 100 ms later no tick may
  // arrive.
  Pump();
  const int stoppedAt = ticks;
  Sleep(100);
  Pump();
  EXPECT_EQ(ticks, stoppedAt);
}

TEST_F(ViewPanels, ProcessListButtonsReportTheirClicks) {
  win32::ProcessPanel panel;
  panel.Create(frame.get(), RECT{0, 0, 400, 300}, nullptr);
  EXPECT_TRUE(ListView_GetExtendedListViewStyle(panel.List()) & LVS_EX_GRIDLINES);
  HWND terminate = panel.Button(win32::ProcessPanel::kTerminateButton);
  HWND refresh = panel.Button(win32::ProcessPanel::kRefreshButton);
  EXPECT_EQ(tallyra::win32::FromWide([&] {
              wchar_t text[32] = L"";
              GetWindowTextW(terminate, text, 32);
              return std::wstring(text);
            }()),
            "终止(&T)");
  EXPECT_FALSE(IsWindowEnabled(terminate));

  int refreshes = 0, terminations = 0;
  panel.onRefresh = [&] { ++refreshes; };
  panel.onTerminate = [&] { ++terminations; };
  // Sent, so the callback has run by the time the count is checked.
  SendMessageW(refresh, BM_CLICK, 0, 0);
  EXPECT_EQ(refreshes, 1);
  // Enabling the button is required first; the clicks are only checked once it is enabled.
  panel.SetTerminateEnabled(true);
  EXPECT_TRUE(IsWindowEnabled(terminate));
  SendMessageW(terminate, BM_CLICK, 0, 0);
  EXPECT_EQ(terminations, 1);
}

TEST_F(ViewPanels, TheGraphDrawsReceiveAboveSendAtTheirRates) {
  SpeedHistory history;
  detector::TrafficTotals totals;
  // 21 samples one second apart, with totals growing 2048 in and 512 out per step, give rates of
  // 2048 and 512 bytes per second. The first sample sees zero totals.
  for (std::uint32_t second = 0; second <= 20; ++second) {
    history.AddSample(second * 1000, totals);
    totals.bytesInTotal += 2048;  // the scale's top: 2 KB/s
    totals.bytesOutTotal += 512;  // a quarter of it
  }
  win32::SpeedGraph graph;
  graph.Create(frame.get(), RECT{0, 0, 300, 120}, nullptr);
  graph.Show(history);

  constexpr int kWidth = 300, kHeight = 120;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // Draws into a memory bitmap compatible with the screen, so the pixels do not depend on the
  // frame being visible.
  tallyra::win32::UniqueBitmap bitmap(CreateCompatibleBitmap(screen, kWidth, kHeight));
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap.get());
  graph.Draw(dc, RECT{0, 0, kWidth, kHeight});

  // Near the right end, where the newest rates are drawn.
  const int x = kWidth - 4 - 40 - 10;
  int receiveY = -1, sendY = -1;
  // Scans top to bottom and keeps the first row of each colour.
  for (int y = 0; y < kHeight; ++y) {
    COLORREF pixel = GetPixel(dc, x, y);
    if (pixel == win32::kReceiveColour && receiveY < 0) receiveY = y;
    if (pixel == win32::kSendColour && sendY < 0) sendY = y;
  }
  // The old bitmap is selected back before the DC is deleted; UniqueBitmap frees the bitmap
  // itself.
  SelectObject(dc, old);
  DeleteDC(dc);
  ASSERT_GE(receiveY, 0);
  ASSERT_GE(sendY, 0);
  // Receive must sit above send (smaller y). Send, at a quarter of the top rate, must lie in the
  // lower half.
  EXPECT_LT(receiveY, sendY);
  EXPECT_GT(sendY, kHeight / 2);
}

}  // namespace
}  // namespace tallyra::netviews
