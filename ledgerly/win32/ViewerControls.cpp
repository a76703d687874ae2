/*
 * Builds the viewer's menu bar, its single Ctrl+Alt+X accelerator and the child controls of the
 * query bar, query panel, grid and status bar, then places them for the current client size and
 * keeps the grid's columns in step with the chosen visibility. Create must run first, since the
 * layout and column methods use the handles and font it makes. Every child starts as a 10 by 10
 * box at the origin and gets its real place only from Layout or LayoutPanel. The query panel is a
 * window of its own that passes its children's notifications up to the main window.
 */
#include "ledgerly/win32/ViewerControls.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "common/win32/Wide.h"
#include "ledgerly/MonthSummary.h"

namespace tallyra::ledgerly::win32 {

namespace {

using tallyra::win32::ToWide;

// Height of the top bar; the grid, panel and chart all start below it.
constexpr int kBarHeight = 40;
// Width of the query panel, which the grid starts just to the right of.
constexpr int kPanelWidth = 200;
// Caption row of the query panel; a rolled-up panel is this plus 4 pixels tall.
constexpr int kCaptionHeight = 22;
// Vertical step between the panel's four field rows.
constexpr int kRowHeight = 28;

HWND Child(HWND parent, const wchar_t* type, const std::string& text, DWORD style, int id,
           HFONT font, DWORD exStyle = 0) {
  // For a child window the HMENU argument carries the control id that WM_COMMAND and WM_NOTIFY
  // report.
  HWND control = CreateWindowExW(exStyle, type, ToWide(text).c_str(), WS_CHILD | WS_VISIBLE | style,
                                 0, 0, 10, 10, parent, reinterpret_cast<HMENU>(INT_PTR(id)),
                                 GetModuleHandleW(nullptr), nullptr);
  // FALSE skips a redraw, since the control has not been placed yet.
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return control;
}

HFONT CreateUiFont() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  // Starting from the system's message font keeps its height and weight, so only the charset and
  // face name below change.
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  LOGFONTW font = metrics.lfMessageFont;
  font.lfCharSet = GB2312_CHARSET;
  wcscpy_s(font.lfFaceName, L"Microsoft YaHei");
  return CreateFontIndirectW(&font);
}

HMENU CreateMenus() {
  HMENU bar = CreateMenu();
  HMENU file = CreatePopupMenu();
  // Menu items share their ids with the bar's buttons, so the window sees the same command from
  // either.
  AppendMenuW(file, MF_STRING, kIdExport, L"导出数据");
  // The tab-separated text only displays the shortcut; the key itself works through the
  // accelerator table built in Create.
  AppendMenuW(file, MF_STRING, kIdQuit, L"退出\tCtrl+Alt+X");
  HMENU view = CreatePopupMenu();
  AppendMenuW(view, MF_STRING, kIdShowQuery, L"查询");
  AppendMenuW(view, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(view, MF_STRING, kIdViewDay, L"今日记录");
  AppendMenuW(view, MF_STRING, kIdViewMonth, L"本月记录");
  AppendMenuW(view, MF_STRING, kIdViewYear, L"今年记录");
  AppendMenuW(view, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(view, MF_STRING, kIdViewAll, L"所有记录");
  AppendMenuW(view, MF_STRING, kIdViewSummary, L"按月汇总");
  AppendMenuW(view, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(view, MF_STRING, kIdChartToggle, L"图表");
  AppendMenuW(view, MF_STRING, kIdChartTime, L"按上网时间");
  AppendMenuW(view, MF_STRING, kIdChartTraffic, L"按数据流量");
  AppendMenuW(view, MF_STRING, kIdCopyChart, L"复制图表");
  AppendMenuW(view, MF_STRING, kIdSaveChart, L"保存图表...");
  HMENU help = CreatePopupMenu();
  AppendMenuW(help, MF_STRING, kIdAbout, L"关于(&A)");
  // A popup appended with MF_POPUP is destroyed together with the bar.
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"文件(&F)");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(view), L"查看(&V)");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(help), L"帮助(&H)");
  return bar;
}

void Place(HWND control, int x, int y, int width, int height) {
  SetWindowPos(control, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

void ViewerControls::Create(HWND window) {
  // The font comes first because every child is given font_.get().
  font_.reset(CreateUiFont());
  SetMenu(window, CreateMenus());
  // With FVIRTKEY, 'X' is the virtual-key code of the X key.
  ACCEL quit{FCONTROL | FALT | FVIRTKEY, 'X', kIdQuit};
  accelerators_.reset(CreateAcceleratorTableW(&quit, 1));
  CreateQueryBar(window);
  CreateQueryPanel(window);
  CreateGridAndStatus(window);
}

void ViewerControls::CreateQueryBar(HWND window) {
  HFONT font = font_.get();
  showQueryButton = Child(window, WC_BUTTONW, "查询", BS_PUSHBUTTON, kIdShowQuery, font);
  divider = Child(window, WC_STATICW, "", SS_ETCHEDVERT, 0, font);
  static constexpr const char* kViewTexts[] = {"今日记录", "本月记录", "今年记录", "所有记录",
                                               "按月汇总"};
  // The first four buttons take consecutive ids from kIdViewDay; the fifth takes kIdViewSummary,
  // which is not next in the enum. BS_RADIOBUTTON is not automatic, so the program sets which one
  // looks pressed.
  for (int i = 0; i < kViewButtons; ++i)
    viewButtons[i] = Child(window, WC_BUTTONW, kViewTexts[i], BS_PUSHLIKE | BS_RADIOBUTTON,
                           i < 4 ? kIdViewDay + i : kIdViewSummary, font);
  // BS_CHECKBOX is not automatic either; clicking does not toggle its state by itself.
  chartButton = Child(window, WC_BUTTONW, "图表", BS_PUSHLIKE | BS_CHECKBOX, kIdChartToggle, font);
  billedTimeCaption = Child(window, WC_STATICW, "按分计时合计：", SS_RIGHT, 0, font);
  billedTime = Child(window, WC_STATICW, "-", SS_LEFT, 0, font);
  onlineTimeCaption = Child(window, WC_STATICW, "实际上网合计：", SS_RIGHT, 0, font);
  onlineTime = Child(window, WC_STATICW, "-", SS_LEFT, 0, font);
  planLine = Child(window, WC_STATICW, "", SS_LEFT | SS_ENDELLIPSIS, 0, font);
}

HWND QueryPanelWindow::Make(HWND parent) {
  // WS_CLIPCHILDREN keeps the panel's own painting off its controls.
  return Create(kPanelClass, {.exStyle = WS_EX_CLIENTEDGE,
                              .title = L"上网记录查询",
                              .style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                              .box = {0, 0, 10, 10},
                              .parent = parent});
}

LRESULT QueryPanelWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // Laid out once its controls are there.
  if (message == WM_SIZE && controls_.panel) {
    controls_.LayoutPanel();
    return 0;
  }
  if (message == WM_COMMAND || message == WM_NOTIFY)
    return SendMessageW(GetParent(Handle()), message, wParam, lParam);
  return Default(message, wParam, lParam);
}

void ViewerControls::CreateQueryPanel(HWND window) {
  HFONT font = font_.get();
  panel = panelWindow_.Make(window);
  panelCaption = Child(panel, WC_STATICW, " 上网记录查询", SS_LEFT | SS_CENTERIMAGE, 0, font);
  rollUpButton = Child(panel, WC_BUTTONW, "▲", BS_PUSHBUTTON, kIdRollUp, font);
  closePanelButton = Child(panel, WC_BUTTONW, "×", BS_PUSHBUTTON, kIdClosePanel, font);
  static constexpr const char* kLabels[] = {"用户名：", "连接名称：", "开始日期：", "结束日期："};
  // The labels are in the same order as the fields that LayoutPanel puts beside them.
  for (int i = 0; i < 4; ++i)
    fieldLabels[i] = Child(panel, WC_STATICW, kLabels[i], SS_LEFT, 0, font);
  userName =
      Child(panel, WC_EDITW, "", ES_AUTOHSCROLL | WS_TABSTOP, kIdUserName, font, WS_EX_CLIENTEDGE);
  connectionName = Child(panel, WC_EDITW, "", ES_AUTOHSCROLL | WS_TABSTOP, kIdConnectionName, font,
                         WS_EX_CLIENTEDGE);
  beginDate =
      Child(panel, DATETIMEPICK_CLASSW, "", DTS_SHORTDATEFORMAT | WS_TABSTOP, kIdBeginDate, font);
  endDate =
      Child(panel, DATETIMEPICK_CLASSW, "", DTS_SHORTDATEFORMAT | WS_TABSTOP, kIdEndDate, font);
  runQueryButton =
      Child(panel, WC_BUTTONW, "查询(&Q)", BS_PUSHBUTTON | WS_TABSTOP, kIdRunQuery, font);
  abortButton = Child(panel, WC_BUTTONW, "取消(&C)", BS_PUSHBUTTON | WS_TABSTOP, kIdAbort, font);
  columnsCaption = Child(panel, WC_STATICW, "选择报表显示栏", SS_LEFT, 0, font);
  columnList = Child(panel, WC_LISTVIEWW, "",
                     LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                     kIdColumnList, font, WS_EX_CLIENTEDGE);
  ListView_SetExtendedListViewStyle(columnList, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  LVCOLUMNW column{};
  column.mask = LVCF_WIDTH;
  // Initial width only; LayoutPanel sets it again from the panel's real width.
  column.cx = kPanelWidth - 30;
  ListView_InsertColumn(columnList, 0, &column);
}

void ViewerControls::CreateGridAndStatus(HWND window) {
  HFONT font = font_.get();
  // LVS_OWNERDATA makes the grid virtual: it stores no rows and asks its parent for each cell's
  // text.
  grid = Child(window, WC_LISTVIEWW, "",
               LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_TABSTOP, kIdGrid,
               font, WS_EX_CLIENTEDGE);
  ListView_SetExtendedListViewStyle(
      grid, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_DOUBLEBUFFER | LVS_EX_HEADERDRAGDROP);
  status = Child(window, STATUSCLASSNAMEW, "", SBARS_SIZEGRIP, kIdStatus, font);
  // As a child of the status bar, the gauge is placed in that bar's coordinates inside the
  // kGaugePart slot by Layout.
  progress = Child(status, PROGRESS_CLASSW, "", PBS_SMOOTH, 0, font);
  SendMessageW(progress, PBM_SETRANGE32, 0, 100);
}

void ViewerControls::Layout(HWND window, PanelState panelState, HWND chart, bool chartShown) {
  RECT client;
  GetClientRect(window, &client);
  int width = client.right;

  // The top bar is filled left to right by advancing x: 4, 72 after the query button, 78 after the
  // divider, then 438 after five 72-pixel buttons.
  int x = 4;
  Place(showQueryButton, x, 4, 64, kBarHeight - 8);
  x += 68;
  Place(divider, x, 6, 2, kBarHeight - 12);
  x += 6;
  for (HWND button : viewButtons) {
    Place(button, x, 4, 70, kBarHeight - 8);
    x += 72;
  }
  Place(chartButton, x + 4, 4, 50, kBarHeight - 8);
  // x becomes 496, so the captions start at 500 and the plan line at 888, taking whatever width
  // remains, clamped at 0 on narrow windows.
  x += 58;
  // (40 - 20) / 2 = 10 centres the 20-pixel labels in the bar.
  int labelsY = (kBarHeight - 20) / 2;
  // Room for hours of six digits, which a long history reaches.
  Place(billedTimeCaption, x + 4, labelsY, 94, 20);
  Place(billedTime, x + 98, labelsY, 96, 20);
  Place(onlineTimeCaption, x + 194, labelsY, 94, 20);
  Place(onlineTime, x + 288, labelsY, 96, 20);
  Place(planLine, x + 392, labelsY, std::max(0, width - x - 396), 20);

  // A status bar resizes itself to its parent's bottom edge on WM_SIZE, so its height is read only
  // after this.
  SendMessageW(status, WM_SIZE, 0, 0);
  RECT statusRect;
  GetWindowRect(status, &statusRect);
  int statusHeight = statusRect.bottom - statusRect.top;
  // Right edges of the five parts, in StatusPart order; -1 stretches the last one to the border.
  // At width 1000: 150, 290, 330, 665, then the rest.
  int parts[] = {150, 290, 330, 330 + (width - 330) / 2, -1};
  SendMessageW(status, SB_SETPARTS, 5, reinterpret_cast<LPARAM>(parts));
  RECT gaugeRect;
  // SB_GETRECT returns the part in the status bar's client coordinates, which are the gauge's
  // parent coordinates, so the gauge is placed with a 2-pixel inset directly.
  SendMessageW(status, SB_GETRECT, kGaugePart, reinterpret_cast<LPARAM>(&gaugeRect));
  Place(progress, gaugeRect.left + 2, gaugeRect.top + 2, gaugeRect.right - gaugeRect.left - 4,
        gaugeRect.bottom - gaugeRect.top - 4);

  int bodyHeight = client.bottom - kBarHeight - statusHeight;
  int gridLeft = 0;
  ShowWindow(panel, panelState.closed ? SW_HIDE : SW_SHOW);
  if (!panelState.closed) {
    // A rolled-up panel shows only its caption row; otherwise it fills the body's height.
    int panelHeight = panelState.rolledUp ? kCaptionHeight + 4 : bodyHeight;
    Place(panel, 0, kBarHeight, kPanelWidth, panelHeight);
    gridLeft = kPanelWidth + 2;
  }
  int gridHeight = bodyHeight;
  ShowWindow(chart, chartShown ? SW_SHOW : SW_HIDE);
  if (chartShown) {
    // Two fifths of the body, but at least 120 pixels unless the body is smaller. Body 600 gives
    // 240; body 200 gives 120, leaving the grid 80; body 100 gives all 100 to the chart and none
    // to the grid.
    int chartHeight = std::max(bodyHeight * 2 / 5, std::min(bodyHeight, 120));
    gridHeight = bodyHeight - chartHeight;
    Place(chart, gridLeft, kBarHeight + gridHeight, width - gridLeft, chartHeight);
  }
  Place(grid, gridLeft, kBarHeight, width - gridLeft, gridHeight);
  // Runs after the grid is placed, because it reads the grid's new client width.
  FitColumns();
}

void ViewerControls::LayoutPanel() {
  RECT client;
  GetClientRect(panel, &client);
  int width = client.right;
  Place(panelCaption, 0, 0, width, kCaptionHeight);
  Place(rollUpButton, width - 42, 2, 20, kCaptionHeight - 4);
  Place(closePanelButton, width - 21, 2, 20, kCaptionHeight - 4);
  HWND fields[] = {userName, connectionName, beginDate, endDate};
  int y = kCaptionHeight + 8;
  // Four rows 28 pixels apart from y = 30 leave y at 142 for the buttons.
  for (int i = 0; i < 4; ++i, y += kRowHeight) {
    Place(fieldLabels[i], 6, y + 3, 66, 20);
    Place(fields[i], 72, y, width - 78, 23);
  }
  Place(runQueryButton, 12, y + 2, 80, 26);
  Place(abortButton, width - 92, y + 2, 80, 26);
  y += 38;
  Place(columnsCaption, 6, y, width - 12, 20);
  y += 22;
  // Fills the remaining height, but never less than 40 pixels.
  Place(columnList, 4, y, width - 8, std::max(40, static_cast<int>(client.bottom) - y - 4));
  LVCOLUMNW column{};
  column.mask = LVCF_WIDTH;
  // Leaves room for a vertical scroll bar so the single column fits without a horizontal one.
  column.cx = width - 12 - GetSystemMetrics(SM_CXVSCROLL);
  ListView_SetColumn(columnList, 0, &column);
}

void ViewerControls::FitColumns() {
  RECT client;
  GetClientRect(grid, &client);
  if (summary_) {
    // Summary columns share the width evenly, at least 80 each: with a client width of 481 and
    // four columns, each gets 120.
    int width = std::max(80, static_cast<int>(client.right - 1) / shownCount_);
    for (int i = 0; i < shownCount_; ++i) ListView_SetColumnWidth(grid, i + 1, width);
    return;
  }
  // FittedWidths is indexed by column, not by position, hence shownColumns_[i] below; sub-item 0,
  // the spacer, keeps its zero width.
  auto widths = FittedWidths(columns_, client.right - 1);
  for (int i = 0; i < shownCount_; ++i)
    ListView_SetColumnWidth(grid, i + 1, widths[shownColumns_[i]]);
}

std::optional<std::size_t> ViewerControls::ColumnOfSubItem(int subItem) const {
  // Sub-item 3 gives shown position 2 and column shownColumns_[2]; sub-item 0 and any past the
  // shown ones give nothing.
  int shown = subItem - 1;
  if (shown < 0 || shown >= shownCount_) return std::nullopt;
  return shownColumns_[shown];
}

void ViewerControls::ClearGridColumns() {
  // Redraw stays off through the rebuild; the Show methods turn it back on once the columns are in
  // place.
  SendMessageW(grid, WM_SETREDRAW, FALSE, 0);
  // Deleting column 0 until the call fails removes every column, whatever their number.
  while (ListView_DeleteColumn(grid, 0)) {
  }
  LVCOLUMNW column{};
  column.mask = LVCF_WIDTH | LVCF_FMT;
  column.cx = 0;
  // The spacer is re-inserted at position 0 with zero width, so the shown columns start at
  // sub-item 1.
  ListView_InsertColumn(grid, 0, &column);
  shownCount_ = 0;
}

// Appends a column after the shown ones, its title centred.
void ViewerControls::AddGridColumn(std::string_view title, int format, int width) {
  std::wstring text = ToWide(std::string(title));
  LVCOLUMNW column{};
  column.mask = LVCF_WIDTH | LVCF_FMT | LVCF_TEXT;
  column.fmt = format;
  column.cx = width;
  column.pszText = text.data();
  // Goes after the spacer and the shown columns; callers raise shownCount_ after each call, which
  // moves the next position on.
  int position = shownCount_ + 1;
  ListView_InsertColumn(grid, position, &column);
  HDITEMW header{};
  header.mask = HDI_FORMAT;
  header.fmt = HDF_CENTER | HDF_STRING;
  // The header's format is set separately, so a column whose cells are left-aligned still has a
  // centred title.
  Header_SetItem(ListView_GetHeader(grid), position, &header);
}

void ViewerControls::ShowSummaryColumns() {
  // Set before the columns are built so that FitColumns splits the width evenly.
  summary_ = true;
  ClearGridColumns();
  for (std::size_t i = 0; i < kSummaryColumns.size(); ++i) {
    AddGridColumn(kSummaryColumns[i].title, LVCFMT_CENTER, 100);
    // Records that the sub-item just added shows summary column i.
    shownColumns_[shownCount_++] = i;
  }
  FitColumns();
  SendMessageW(grid, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(grid, nullptr, TRUE);
}

void ViewerControls::ShowColumns(const ColumnVisibility& visible) {
  // Kept for the FitColumns call at each later Layout. The summary view leaves this and the list's
  // checks as they were.
  columns_ = visible;
  summary_ = false;
  ClearGridColumns();
  for (std::size_t i = 0; i < kColumnCount; ++i) {
    if (!visible[i]) continue;
    AddGridColumn(kGridColumns[i].title,
                  kGridColumns[i].align == Align::Centre ? LVCFMT_CENTER : LVCFMT_LEFT,
                  kGridColumns[i].width);
    shownColumns_[shownCount_++] = i;
  }
  FitColumns();
  SendMessageW(grid, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(grid, nullptr, TRUE);

  // Each ListView_SetCheckState below raises a change notification; the flag lets
  // SettingColumnChecks tell them from the user's clicks.
  settingChecks_ = true;
  // The list's rows are filled once, on the first call; later calls only update the checks.
  if (ListView_GetItemCount(columnList) == 0) {
    for (std::size_t i = 0; i < kColumnCount; ++i) {
      std::wstring title = ToWide(kGridColumns[i].title);
      LVITEMW item{};
      item.mask = LVIF_TEXT;
      item.iItem = static_cast<int>(i);
      item.pszText = title.data();
      ListView_InsertItem(columnList, &item);
    }
  }
  for (std::size_t i = 0; i < kColumnCount; ++i)
    ListView_SetCheckState(columnList, static_cast<int>(i), visible[i]);
  settingChecks_ = false;
}

}  // namespace tallyra::ledgerly::win32
