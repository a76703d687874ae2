#include "ledgerly/win32/MainFrmControls.h"
#include "common/win32/Wide.h"
#include "ledgerly/win32/MainFrm.h"

namespace ledgerly::win32 {

namespace {

using tallyra::win32::ToWide;

constexpr int kBarHeight = 40;
constexpr int kPanelWidth = 200;
constexpr int kCaptionHeight = 22;
constexpr int kRowHeight = 28;

HWND Child(HWND parent, const wchar_t* type, const std::string& text, DWORD style, int id,
           HFONT font, DWORD exStyle = 0) {
  HWND control = CreateWindowExW(exStyle, type, ToWide(text).c_str(), WS_CHILD | WS_VISIBLE | style,
                                 0, 0, 10, 10, parent, reinterpret_cast<HMENU>(INT_PTR(id)),
                                 GetModuleHandleW(nullptr), nullptr);
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return control;
}

HFONT CreateUiFont() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  LOGFONTW font = metrics.lfMessageFont;
  font.lfCharSet = GB2312_CHARSET;
  wcscpy_s(font.lfFaceName, L"Microsoft YaHei");
  return CreateFontIndirectW(&font);
}

HMENU CreateMenus() {
  HMENU bar = CreateMenu();
  HMENU file = CreatePopupMenu();
  AppendMenuW(file, MF_STRING, kIdExport, L"导出数据");
  AppendMenuW(file, MF_STRING, kIdQuit, L"退出\tCtrl+Alt+X");
  HMENU view = CreatePopupMenu();
  AppendMenuW(view, MF_STRING, kIdShowQuery, L"查询");
  AppendMenuW(view, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(view, MF_STRING, kIdViewDay, L"今日记录");
  AppendMenuW(view, MF_STRING, kIdViewMonth, L"本月记录");
  AppendMenuW(view, MF_STRING, kIdViewYear, L"今年记录");
  AppendMenuW(view, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(view, MF_STRING, kIdViewAll, L"所有记录");
  HMENU help = CreatePopupMenu();
  AppendMenuW(help, MF_STRING, kIdAbout, L"关于(&A)");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"文件(&F)");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(view), L"查看(&V)");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(help), L"帮助(&H)");
  return bar;
}

void Place(HWND control, int x, int y, int width, int height) {
  SetWindowPos(control, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

void TMainFrm::CreateControls() {
  controls_->font.reset(CreateUiFont());
  SetMenu(window_, CreateMenus());
  ACCEL quit{FCONTROL | FALT | FVIRTKEY, 'X', kIdQuit};
  controls_->accelerators.reset(CreateAcceleratorTableW(&quit, 1));
  CreateQueryBar();
  CreateQueryPanel();
  CreateGridAndStatus();
}

void TMainFrm::CreateQueryBar() {
  auto& c = *controls_;
  HFONT font = c.font.get();
  c.showQuery = Child(window_, WC_BUTTONW, "查询", BS_PUSHBUTTON, kIdShowQuery, font);
  c.divider = Child(window_, WC_STATICW, "", SS_ETCHEDVERT, 0, font);
  static constexpr const char* kViewTexts[] = {"今日记录", "本月记录", "今年记录", "所有记录"};
  for (int i = 0; i < kViewButtons; ++i)
    c.viewButtons[i] = Child(window_, WC_BUTTONW, kViewTexts[i], BS_PUSHLIKE | BS_RADIOBUTTON,
                             kIdViewDay + i, font);
  c.allTimeCaption = Child(window_, WC_STATICW, "按分计时合计：", SS_RIGHT, 0, font);
  c.lbAllTime = Child(window_, WC_STATICW, "-", SS_LEFT, 0, font);
  c.timeTotalCaption = Child(window_, WC_STATICW, "实际上网合计：", SS_RIGHT, 0, font);
  c.lbTimeTotal = Child(window_, WC_STATICW, "-", SS_LEFT, 0, font);
}

void TMainFrm::CreateQueryPanel() {
  auto& c = *controls_;
  HFONT font = c.font.get();
  c.panel = CreateWindowExW(WS_EX_CLIENTEDGE, L"TMainFrmPanel", L"上网记录查询",
                            WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 10, 10, window_, nullptr,
                            GetModuleHandleW(nullptr), this);
  c.panelCaption = Child(c.panel, WC_STATICW, " 上网记录查询", SS_LEFT | SS_CENTERIMAGE, 0, font);
  c.rollUp = Child(c.panel, WC_BUTTONW, "▲", BS_PUSHBUTTON, kIdRollUp, font);
  c.closePanel = Child(c.panel, WC_BUTTONW, "×", BS_PUSHBUTTON, kIdClosePanel, font);
  static constexpr const char* kLabels[] = {"用户名：", "连接名称：", "开始日期：", "结束日期："};
  for (int i = 0; i < 4; ++i)
    c.fieldLabels[i] = Child(c.panel, WC_STATICW, kLabels[i], SS_LEFT, 0, font);
  c.edtUName =
      Child(c.panel, WC_EDITW, "", ES_AUTOHSCROLL | WS_TABSTOP, kIdUName, font, WS_EX_CLIENTEDGE);
  c.edtConnName = Child(c.panel, WC_EDITW, "", ES_AUTOHSCROLL | WS_TABSTOP, kIdConnName, font,
                        WS_EX_CLIENTEDGE);
  c.sdeBeginDate =
      Child(c.panel, DATETIMEPICK_CLASSW, "", DTS_SHORTDATEFORMAT | WS_TABSTOP, kIdBeginDate, font);
  c.sdeEndDate =
      Child(c.panel, DATETIMEPICK_CLASSW, "", DTS_SHORTDATEFORMAT | WS_TABSTOP, kIdEndDate, font);
  c.btnQuery = Child(c.panel, WC_BUTTONW, "查询(&Q)", BS_PUSHBUTTON | WS_TABSTOP, kIdQuery, font);
  c.btnAbort = Child(c.panel, WC_BUTTONW, "取消(&C)", BS_PUSHBUTTON | WS_TABSTOP, kIdAbort, font);
  c.columnsCaption = Child(c.panel, WC_STATICW, "选择报表显示栏", SS_LEFT, 0, font);
  c.lbColumLst = Child(c.panel, WC_LISTVIEWW, "",
                       LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                       kIdColumnList, font, WS_EX_CLIENTEDGE);
  ListView_SetExtendedListViewStyle(c.lbColumLst, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  LVCOLUMNW column{};
  column.mask = LVCF_WIDTH;
  column.cx = kPanelWidth - 30;
  ListView_InsertColumn(c.lbColumLst, 0, &column);
}

void TMainFrm::CreateGridAndStatus() {
  auto& c = *controls_;
  HFONT font = c.font.get();
  c.grid = Child(window_, WC_LISTVIEWW, "",
                 LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_TABSTOP,
                 kIdGrid, font, WS_EX_CLIENTEDGE);
  ListView_SetExtendedListViewStyle(c.grid, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES |
                                                LVS_EX_DOUBLEBUFFER | LVS_EX_HEADERDRAGDROP);
  c.status = Child(window_, STATUSCLASSNAMEW, "", SBARS_SIZEGRIP, kIdStatus, font);
  c.progress = Child(c.status, PROGRESS_CLASSW, "", PBS_SMOOTH, 0, font);
  SendMessageW(c.progress, PBM_SETRANGE32, 0, 100);
}

void TMainFrm::Layout() {
  auto& c = *controls_;
  RECT client;
  GetClientRect(window_, &client);
  int width = client.right;

  int x = 4;
  Place(c.showQuery, x, 4, 64, kBarHeight - 8);
  x += 68;
  Place(c.divider, x, 6, 2, kBarHeight - 12);
  x += 6;
  for (HWND button : c.viewButtons) {
    Place(button, x, 4, 70, kBarHeight - 8);
    x += 72;
  }
  int labelsY = (kBarHeight - 20) / 2;
  Place(c.allTimeCaption, x + 4, labelsY, 94, 20);
  Place(c.lbAllTime, x + 98, labelsY, 72, 20);
  Place(c.timeTotalCaption, x + 170, labelsY, 94, 20);
  Place(c.lbTimeTotal, x + 264, labelsY, 72, 20);

  SendMessageW(c.status, WM_SIZE, 0, 0);
  RECT statusRect;
  GetWindowRect(c.status, &statusRect);
  int statusHeight = statusRect.bottom - statusRect.top;
  int parts[] = {150, 290, 330, 330 + (width - 330) / 2, -1};
  SendMessageW(c.status, SB_SETPARTS, 5, reinterpret_cast<LPARAM>(parts));
  RECT gaugeRect;
  SendMessageW(c.status, SB_GETRECT, kGaugePart, reinterpret_cast<LPARAM>(&gaugeRect));
  Place(c.progress, gaugeRect.left + 2, gaugeRect.top + 2, gaugeRect.right - gaugeRect.left - 4,
        gaugeRect.bottom - gaugeRect.top - 4);

  int bodyHeight = client.bottom - kBarHeight - statusHeight;
  int gridLeft = 0;
  ShowWindow(c.panel, panelClosed_ ? SW_HIDE : SW_SHOW);
  if (!panelClosed_) {
    int panelHeight = panelRolledUp_ ? kCaptionHeight + 4 : bodyHeight;
    Place(c.panel, 0, kBarHeight, kPanelWidth, panelHeight);
    gridLeft = kPanelWidth + 2;
  }
  Place(c.grid, gridLeft, kBarHeight, width - gridLeft, bodyHeight);
  FitColumns();
}

void TMainFrm::LayoutPanel() {
  auto& c = *controls_;
  RECT client;
  GetClientRect(c.panel, &client);
  int width = client.right;
  Place(c.panelCaption, 0, 0, width, kCaptionHeight);
  Place(c.rollUp, width - 42, 2, 20, kCaptionHeight - 4);
  Place(c.closePanel, width - 21, 2, 20, kCaptionHeight - 4);
  HWND fields[] = {c.edtUName, c.edtConnName, c.sdeBeginDate, c.sdeEndDate};
  int y = kCaptionHeight + 8;
  for (int i = 0; i < 4; ++i, y += kRowHeight) {
    Place(c.fieldLabels[i], 6, y + 3, 66, 20);
    Place(fields[i], 72, y, width - 78, 23);
  }
  Place(c.btnQuery, 12, y + 2, 80, 26);
  Place(c.btnAbort, width - 92, y + 2, 80, 26);
  y += 38;
  Place(c.columnsCaption, 6, y, width - 12, 20);
  y += 22;
  Place(c.lbColumLst, 4, y, width - 8, std::max(40, static_cast<int>(client.bottom) - y - 4));
  LVCOLUMNW column{};
  column.mask = LVCF_WIDTH;
  column.cx = width - 12 - GetSystemMetrics(SM_CXVSCROLL);
  ListView_SetColumn(c.lbColumLst, 0, &column);
}

void TMainFrm::FitColumns() {
  auto& c = *controls_;
  RECT client;
  GetClientRect(c.grid, &client);
  auto widths = FittedWidths(columns_, client.right - 1);
  for (int i = 0; i < c.shownCount; ++i)
    ListView_SetColumnWidth(c.grid, i + 1, widths[c.shownColumns[i]]);
}

void TMainFrm::SetColumns(const ColumnVisibility& visible) {
  auto& c = *controls_;
  columns_ = visible;
  SendMessageW(c.grid, WM_SETREDRAW, FALSE, 0);
  while (ListView_DeleteColumn(c.grid, 0)) {
  }
  LVCOLUMNW column{};
  column.mask = LVCF_WIDTH | LVCF_FMT;
  column.cx = 0;
  ListView_InsertColumn(c.grid, 0, &column);
  c.shownCount = 0;
  for (std::size_t i = 0; i < kColumnCount; ++i) {
    if (!visible[i]) continue;
    std::wstring title = ToWide(kGridColumns[i].title);
    column.mask = LVCF_WIDTH | LVCF_FMT | LVCF_TEXT;
    column.fmt = kGridColumns[i].align == Align::Centre ? LVCFMT_CENTER : LVCFMT_LEFT;
    column.cx = kGridColumns[i].width;
    column.pszText = title.data();
    int position = c.shownCount + 1;
    ListView_InsertColumn(c.grid, position, &column);
    HDITEMW header{};
    header.mask = HDI_FORMAT;
    header.fmt = HDF_CENTER | HDF_STRING;
    Header_SetItem(ListView_GetHeader(c.grid), position, &header);
    c.shownColumns[c.shownCount++] = static_cast<int>(i);
  }
  FitColumns();
  SendMessageW(c.grid, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(c.grid, nullptr, TRUE);

  fillingList_ = true;
  if (ListView_GetItemCount(c.lbColumLst) == 0) {
    for (std::size_t i = 0; i < kColumnCount; ++i) {
      std::wstring title = ToWide(kGridColumns[i].title);
      LVITEMW item{};
      item.mask = LVIF_TEXT;
      item.iItem = static_cast<int>(i);
      item.pszText = title.data();
      ListView_InsertItem(c.lbColumLst, &item);
    }
  }
  for (std::size_t i = 0; i < kColumnCount; ++i)
    ListView_SetCheckState(c.lbColumLst, static_cast<int>(i), visible[i]);
  fillingList_ = false;
}

}  // namespace ledgerly::win32
