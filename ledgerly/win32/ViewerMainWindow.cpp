#include "ledgerly/win32/ViewerMainWindow.h"

#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>

#include <algorithm>
#include <climits>

#include "common/win32/SystemTime.h"
#include "common/win32/Wide.h"
#include "ledgerly/ExportFormat.h"
#include "ledgerly/win32/PngFile.h"

namespace tallyra::ledgerly::win32 {
namespace {

using tallyra::win32::FromWide;
using tallyra::win32::ToSystemTime;
using tallyra::win32::ToWide;

constexpr wchar_t kWindowClass[] = L"TMainFrm";
constexpr char kApplicationTitle[] = "TallyraXP - 上网记录查看器";
constexpr wchar_t kHomePage[] = L"https://www.quorvex.com/";
constexpr int kClientWidth = 702;
constexpr int kClientHeight = 426;
constexpr COLORREF kOddRowColour = RGB(0xEE, 0xF3, 0xFA);

LocalDateTime DateOf(HWND picker) {
  SYSTEMTIME time{};
  SendMessageW(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&time));
  return LocalDateTime::FromDate(time.wYear, time.wMonth, time.wDay).value_or(LocalDateTime());
}

std::string TextOf(HWND control) {
  std::wstring text(GetWindowTextLengthW(control) + 1, L'\0');
  text.resize(GetWindowTextW(control, text.data(), static_cast<int>(text.size())));
  return FromWide(text);
}

void SetText(HWND control, const std::string& text) {
  SetWindowTextW(control, ToWide(text).c_str());
}

}  // namespace

ViewerMainWindow::~ViewerMainWindow() {
  // The viewer may be gone already: nothing reaches it while the window goes.
  viewer_ = nullptr;
  if (Handle()) DestroyWindow(Handle());
}

bool ViewerMainWindow::Create(Viewer& viewer) {
  viewer_ = &viewer;
  RECT frame{0, 0, kClientWidth, kClientHeight};
  DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  AdjustWindowRectEx(&frame, style, TRUE, 0);
  const std::wstring title = ToWide(kApplicationTitle);
  // Placed by the system (CW_USEDEFAULT at the left and top), at its size.
  return Window::Create(
             kWindowClass,
             {.title = title.c_str(),
              .style = style,
              .box = {CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT + frame.right - frame.left,
                      CW_USEDEFAULT + frame.bottom - frame.top}},
             {.icon = LoadIconW(nullptr, IDI_APPLICATION)}) != nullptr;
}

void ViewerMainWindow::Show(int showCommand) {
  if (showCommand == SW_SHOWMAXIMIZED) {
    // Laid out at full size while still hidden: resizing the controls on
    // screen costs Wine a visible moment.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(Handle(), MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    SetWindowPos(Handle(), nullptr, work.left, work.top, work.right - work.left,
                 work.bottom - work.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ShowWindow(Handle(), showCommand);
  UpdateWindow(Handle());
}

void ViewerMainWindow::OnError(const std::exception* error) noexcept {
  if (!error) return;
  try {
    ShowError(error->what());
  } catch (...) {
  }
}

LRESULT ViewerMainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      controls_.Create(Handle());
      chart_.Create(Handle(), kIdChart, controls_.Font(),
                    [this](const std::string& figures) { ShowFigures(figures); });
      SetTotals({"-", "-", "-", "-", "-", ""});
      SetGauge(0);
      return 0;
    case WM_SIZE:
      Layout();
      return 0;
    case WM_GETMINMAXINFO:
      reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {480, 320};
      return 0;
    case WM_COMMAND:
      OnCommand(LOWORD(wParam));
      return 0;
    case WM_NOTIFY:
      return OnNotify(reinterpret_cast<NMHDR*>(lParam));
    case WM_CLOSE:
      if (viewer_) viewer_->RequestClose();
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return Default(message, wParam, lParam);
}

void ViewerMainWindow::Layout() {
  controls_.Layout(Handle(), panel_, chart_.Handle(), chartChoice_.shown);
}

void ViewerMainWindow::OnCommand(int id) {
  if (!viewer_) return;
  switch (id) {
    case kIdViewDay:
    case kIdViewMonth:
    case kIdViewYear:
    case kIdViewAll:
      viewer_->RunView(static_cast<View>(id - kIdViewDay));
      break;
    case kIdViewSummary:
      viewer_->RunView(View::Summary);
      break;
    case kIdRunQuery:
      viewer_->RunCustomQuery(PanelFilter());
      break;
    case kIdAbort:
      viewer_->Abort();
      break;
    case kIdShowQuery:
      panel_ = {};
      Layout();
      break;
    case kIdClosePanel:
      panel_.closed = true;
      Layout();
      break;
    case kIdRollUp:
      panel_.rolledUp = !panel_.rolledUp;
      SetWindowTextW(controls_.rollUpButton, panel_.rolledUp ? L"▼" : L"▲");
      Layout();
      break;
    case kIdExport:
      viewer_->ExportResult();
      break;
    case kIdChartToggle:
      viewer_->ShowChart(!chartChoice_.shown);
      if (chartChoice_.shown) SetFocus(chart_.Handle());
      break;
    case kIdChartTime:
      viewer_->SetChartMeasure(ChartMeasure::Time);
      break;
    case kIdChartTraffic:
      viewer_->SetChartMeasure(ChartMeasure::Traffic);
      break;
    case kIdCopyChart:
      if (chartChoice_.shown && !chart_.CopyToClipboard())
        ShowError(tallyra::win32::SystemErrorText(GetLastError()));
      break;
    case kIdSaveChart:
      if (chartChoice_.shown) SaveChart();
      break;
    case kIdQuit:
      PostMessageW(Handle(), WM_CLOSE, 0, 0);
      break;
    case kIdAbout:
      ShellExecuteW(Handle(), L"Open", kHomePage, nullptr, nullptr, SW_SHOWNORMAL);
      break;
  }
}

LRESULT ViewerMainWindow::OnNotify(NMHDR* header) {
  auto& c = controls_;
  if (header->hwndFrom == c.grid && header->code == LVN_GETDISPINFOW) {
    FillCell(*reinterpret_cast<NMLVDISPINFOW*>(header));
  } else if (header->hwndFrom == c.grid && header->code == NM_CUSTOMDRAW) {
    auto& draw = *reinterpret_cast<NMLVCUSTOMDRAW*>(header);
    if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
    if (draw.nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
      draw.clrTextBk = draw.nmcd.dwItemSpec % 2 ? kOddRowColour : GetSysColor(COLOR_WINDOW);
      return CDRF_DODEFAULT;
    }
  } else if (header->hwndFrom == c.columnList && header->code == LVN_ITEMCHANGED) {
    auto& change = *reinterpret_cast<NMLISTVIEW*>(header);
    if (viewer_ && !c.SettingColumnChecks() && (change.uChanged & LVIF_STATE) &&
        ((change.uNewState ^ change.uOldState) & LVIS_STATEIMAGEMASK) && change.iItem >= 0)
      viewer_->SetColumnVisible(change.iItem, ListView_GetCheckState(c.columnList, change.iItem));
  } else if ((header->hwndFrom == c.beginDate || header->hwndFrom == c.endDate) &&
             header->code == DTN_DROPDOWN) {
    HWND calendar = reinterpret_cast<HWND>(SendMessageW(header->hwndFrom, DTM_GETMONTHCAL, 0, 0));
    SendMessageW(calendar, MCM_SETFIRSTDAYOFWEEK, 0, 6);  // Sunday
  }
  return 0;
}

void ViewerMainWindow::FillCell(NMLVDISPINFOW& info) {
  if (!(info.item.mask & LVIF_TEXT) || info.item.cchTextMax <= 0) return;
  info.item.pszText[0] = L'\0';
  auto column = controls_.ColumnOfSubItem(info.item.iSubItem);
  if (!viewer_ || !column) return;
  std::wstring text = ToWide(viewer_->CellText(info.item.iItem, *column));
  lstrcpynW(info.item.pszText, text.c_str(), info.item.cchTextMax);
}

std::optional<ExportFile> ViewerMainWindow::AskExportFile() {
  std::wstring filters;
  for (const ExportFilter& filter : kExportFilters) {
    filters += ToWide(filter.title) + L'\0';
    filters += ToWide(filter.pattern) + L'\0';
  }
  wchar_t path[MAX_PATH] = {};
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = Handle();
  dialog.lpstrFilter = filters.c_str();  // ends in two nulls: its own and the string's
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = path;
  dialog.nMaxFile = MAX_PATH;
  // A name without an extension gets the chosen filter's.
  dialog.lpstrDefExt = L"xls";
  dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
  if (!GetSaveFileNameW(&dialog)) return std::nullopt;
  return ExportFile{FromWide(path), static_cast<int>(dialog.nFilterIndex)};
}

void ViewerMainWindow::SetBusy(bool busy) {
  if (busy) {
    cursorBeforeBusy_ = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  } else {
    SetCursor(cursorBeforeBusy_);
  }
}

void ViewerMainWindow::CloseWindow() { DestroyWindow(Handle()); }

void ViewerMainWindow::PostClose() { PostMessageW(Handle(), WM_CLOSE, 0, 0); }

bool ViewerMainWindow::PreTranslate(MSG& message) {
  return Handle() && TranslateAcceleratorW(Handle(), controls_.Accelerators(), &message);
}

void ViewerMainWindow::ShowError(const std::string& message) {
  std::wstring text;
  for (wchar_t ch : ToWide(message)) {
    text += ch;
    if (ch == L'\r') text += L'\n';
  }
  MessageBoxW(Handle(), text.c_str(), ToWide(kApplicationTitle).c_str(), MB_OK | MB_ICONERROR);
}

void ViewerMainWindow::SetTitle(const std::string& title) { SetText(Handle(), title); }

void ViewerMainWindow::SetQueryEnabled(bool enabled) {
  EnableWindow(controls_.runQueryButton, enabled);
}

void ViewerMainWindow::SetGauge(int percent) {
  SendMessageW(controls_.progress, PBM_SETPOS, percent, 0);
  SetStatusText(kGaugeTextPart, std::to_string(percent) + "%");
}

void ViewerMainWindow::SetStatusText(int part, const std::string& text) {
  SendMessageW(controls_.status, SB_SETTEXTW, part, reinterpret_cast<LPARAM>(ToWide(text).c_str()));
}

void ViewerMainWindow::ProcessMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    if (PreTranslate(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void ViewerMainWindow::SetTotals(const TotalsTexts& totals) {
  SetText(controls_.billedTime, totals.billedTime);
  SetText(controls_.onlineTime, totals.onlineTime);
  SetText(controls_.planLine, totals.plan);
  SetStatusText(kCountPart, "记录数：" + totals.count);
  SetStatusText(kSentPart, "发送数据量合计：" + totals.sent);
  SetStatusText(kReceivedPart, "接收数据量合计：" + totals.received);
}

void ViewerMainWindow::SetRowCount(std::int64_t rows) {
  ListView_SetItemCountEx(controls_.grid, static_cast<int>(std::min<std::int64_t>(rows, INT_MAX)),
                          0);
  InvalidateRect(controls_.grid, nullptr, TRUE);
}

void ViewerMainWindow::PressViewButton(View view) {
  // The last button is the summary's; the custom query has none.
  int pressed = view == View::Summary  ? kViewButtons - 1
                : view == View::Custom ? -1
                                       : static_cast<int>(view);
  for (int i = 0; i < kViewButtons; ++i)
    SendMessageW(controls_.viewButtons[i], BM_SETCHECK, i == pressed ? BST_CHECKED : BST_UNCHECKED,
                 0);
}

void ViewerMainWindow::SetDates(LocalDateTime begin, LocalDateTime end) {
  SYSTEMTIME first = ToSystemTime(begin), last = ToSystemTime(end);
  SendMessageW(controls_.beginDate, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&first));
  SendMessageW(controls_.endDate, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&last));
}

void ViewerMainWindow::SetColumns(const ColumnVisibility& visible) {
  controls_.ShowColumns(visible);
}

void ViewerMainWindow::SetSummaryColumns() { controls_.ShowSummaryColumns(); }

void ViewerMainWindow::SetChart(const ChartChoice& choice, const Chart& chart) {
  const bool layoutChanges = choice.shown != chartChoice_.shown;
  chartChoice_ = choice;
  HMENU menu = GetMenu(Handle());
  CheckMenuItem(menu, kIdChartToggle, choice.shown ? MF_CHECKED : MF_UNCHECKED);
  CheckMenuRadioItem(menu, kIdChartTime, kIdChartTraffic,
                     choice.measure == ChartMeasure::Time ? kIdChartTime : kIdChartTraffic,
                     MF_BYCOMMAND);
  SendMessageW(controls_.chartButton, BM_SETCHECK, choice.shown ? BST_CHECKED : BST_UNCHECKED, 0);
  chart_.SetChart(chart);
  if (layoutChanges) Layout();
}

// While a bar is chosen the status bar shows its figures alone.
void ViewerMainWindow::ShowFigures(const std::string& figures) {
  const bool shown = !figures.empty();
  SendMessageW(controls_.status, SB_SIMPLE, shown, 0);
  ShowWindow(controls_.progress, shown ? SW_HIDE : SW_SHOW);
  if (shown)
    SendMessageW(controls_.status, SB_SETTEXTW, SB_SIMPLEID,
                 reinterpret_cast<LPARAM>(ToWide(figures).c_str()));
}

void ViewerMainWindow::SaveChart() {
  wchar_t path[MAX_PATH] = {};
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = Handle();
  dialog.lpstrFilter = L"PNG 图片 (*.png)\0*.png\0";
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = path;
  dialog.nMaxFile = MAX_PATH;
  dialog.lpstrDefExt = L"png";
  dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
  if (!GetSaveFileNameW(&dialog)) return;
  tallyra::win32::UniqueBitmap picture = chart_.Picture();
  HRESULT result = picture ? SavePng(picture.get(), path) : E_OUTOFMEMORY;
  if (FAILED(result)) {
    DeleteFileW(path);  // nothing half written stays
    ShowError("Cannot create file \"" + FromWide(path) + "\".\r" +
              tallyra::win32::SystemErrorText(static_cast<DWORD>(result)));
  }
}

CustomFilter ViewerMainWindow::PanelFilter() const {
  const auto& c = controls_;
  return {TextOf(c.userName), TextOf(c.connectionName), DateOf(c.beginDate), DateOf(c.endDate)};
}

}  // namespace tallyra::ledgerly::win32
