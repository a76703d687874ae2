/*
 * Builds the main window's left column of page buttons and the four page containers beside it,
 * then fills each page with group boxes, labels and lists at fixed 96-DPI positions. Controls that
 * callers need later are stored by name through Remember and found again by Control. Areas left
 * for the dial bar and the network views are kept as rectangles until PlaceDialBar and
 * PlaceNetworkViews create those windows in them, so Create must run first. Containers forward
 * command, notify and draw messages to the top-level window. Show switches the visible page and
 * keeps the buttons' checked states in step.
 */
#include "tallyra/ui/win32/Pages.h"

#include <commctrl.h>

#include "common/win32/Wide.h"
#include "common/win32/WindowClass.h"
#include "tallyra/core/WindowView.h"

namespace tallyra::ui::win32 {
namespace {

using tallyra::win32::ToWide;

constexpr wchar_t kContainerClass[] = L"TallyraPanel";
// Metrics in 96-DPI pixels: page-button height, the step between field rows, label height, and the
// width of the caption left of each value.
constexpr int kButtonHeight = 44;
constexpr int kRowHeight = 21;
constexpr int kLabelHeight = 16;
constexpr int kCaptionWidth = 66;

// DefWindowProcW would drop these messages. Forwarding them to the root window lets one procedure
// handle buttons, notifications and owner drawing from every page, and the root's result is
// returned to the control.
LRESULT CALLBACK ContainerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
      return SendMessageW(GetAncestor(window, GA_ROOT), message, wParam, lParam);
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// Width and height of a rectangle; for example {6, 2, 100, 50} gives 94 by 48.
SIZE SizeOf(RECT r) { return SIZE{r.right - r.left, r.bottom - r.top}; }

}  // namespace

// WS_EX_CONTROLPARENT lets Tab navigation reach into the container's children.
HWND MakeContainer(HWND parent, RECT area, DWORD exStyle) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  tallyra::win32::RegisterWindowClass(kContainerClass, ContainerProc);
  SIZE size = SizeOf(area);
  return CreateWindowExW(exStyle | WS_EX_CONTROLPARENT, kContainerClass, L"", WS_CHILD | WS_VISIBLE,
                         area.left, area.top, size.cx, size.cy, parent, nullptr, instance, nullptr);
}

// The font and hint window are kept for every control made later. The button panel takes
// kButtonPanelWidth on the left, and all four pages share the rest, stacked in the same place and
// hidden until Show.
void Pages::Create(HWND parent, RECT area, HFONT font, HWND hints) {
  font_ = font;
  parent_ = parent;
  hints_ = hints;
  RECT panelArea{area.left, area.top, area.left + kButtonPanelWidth, area.bottom};
  HWND panel = MakeContainer(parent, panelArea, WS_EX_STATICEDGE);
  RECT bookArea{area.left + kButtonPanelWidth, area.top, area.right, area.bottom};
  SIZE bookSize = SizeOf(bookArea);
  for (int index = 0; index < kPageCount; ++index) {
    const core::Action action = core::PageAction(index);
    const UINT command = CommandId(action);
    // Push-like radio buttons look like buttons but keep a checked state; WS_GROUP on the first
    // button marks where the group starts.
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHLIKE | BS_RADIOBUTTON;
    // Button i sits at y = 8 + i × 50, so the third (i = 2) is at 108. Its id is the page action's
    // command, which arrives at the root window through the container's forwarding.
    HWND button =
        CreateWindowExW(0, WC_BUTTONW, CaptionOf(action).c_str(), style | (index ? 0 : WS_GROUP), 6,
                        8 + index * (kButtonHeight + 6), kButtonPanelWidth - 16, kButtonHeight,
                        panel, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(command)),
                        GetModuleHandleW(nullptr), nullptr);
    SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    AddHint(button);
    buttons_[index] = button;
    pages_[index] = MakeContainer(parent, bookArea, 0);
    ShowWindow(pages_[index], SW_HIDE);
  }
  // Page order here is link information, network state, history, then process list.
  BuildLinkInfo(pages_[0], bookSize);
  BuildNetState(pages_[1], bookSize);
  BuildHistory(pages_[2], bookSize);
  BuildProcessList(pages_[3], bookSize);
}

// An out-of-range index is ignored and current_ keeps its value. Otherwise exactly one button is
// checked and one page is visible.
void Pages::Show(int index) {
  if (index < 0 || index >= kPageCount) return;
  for (int other = 0; other < kPageCount; ++other) {
    SendMessageW(buttons_[other], BM_SETCHECK, other == index ? BST_CHECKED : BST_UNCHECKED, 0);
    if (other != index) ShowWindow(pages_[other], SW_HIDE);
  }
  ShowWindow(pages_[index], SW_SHOW);
  current_ = index;
}

// TTF_SUBCLASS lets the tooltip watch the control's mouse messages itself. LPSTR_TEXTCALLBACKW
// makes it ask parent_ for the text each time through TTN_GETDISPINFO.
void Pages::AddHint(HWND control) {
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = parent_;
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = LPSTR_TEXTCALLBACKW;
  SendMessageW(hints_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

// Unknown names give null.
HWND Pages::Control(std::string_view name) const {
  auto found = controls_.find(name);
  return found == controls_.end() ? nullptr : found->second;
}

// emplace keeps the first control stored under a name; a second Remember with the same name
// changes nothing.
void Pages::Remember(std::string_view name, HWND control) {
  controls_.emplace(std::string(name), control);
}

// SS_NOPREFIX shows '&' as-is, and SS_ENDELLIPSIS cuts text that is too long with an ellipsis
// within the fixed 16-pixel height.
HWND Pages::MakeLabel(HWND page, std::string_view text, int x, int y, int width) {
  HWND label =
      CreateWindowExW(0, WC_STATICW, ToWide(text).c_str(),
                      WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS, x, y, width,
                      kLabelHeight, page, nullptr, GetModuleHandleW(nullptr), nullptr);
  SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  return label;
}

HWND Pages::MakeGroup(HWND page, std::string_view text, RECT box) {
  SIZE size = SizeOf(box);
  HWND group = CreateWindowExW(0, WC_BUTTONW, ToWide(text).c_str(),
                               WS_CHILD | WS_VISIBLE | BS_GROUPBOX, box.left, box.top, size.cx,
                               size.cy, page, nullptr, GetModuleHandleW(nullptr), nullptr);
  SendMessageW(group, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  return group;
}

// A caption label kCaptionWidth wide, then the value label to its right, which starts as "-" and
// is the one remembered by name. For example, width 150 at x 16 puts the value at 82, 84 wide.
void Pages::MakeField(HWND page, std::string_view caption, std::string_view name, int x, int y,
                      int width) {
  MakeLabel(page, caption, x, y, kCaptionWidth);
  Remember(name, MakeLabel(page, "-", x + kCaptionWidth, y, width - kCaptionWidth));
}

void Pages::BuildLinkInfo(HWND page, SIZE size) {
  constexpr int kGroupHeight = 134;
  // Two columns split the group. On a 400-wide page, half = (400 − 12) / 2 = 194, so left fields
  // are 176 wide, and right fields start at x 210 and are 178 wide.
  int half = (size.cx - 12) / 2;
  Remember("LinkInfoGroup", MakeGroup(page, "信息", RECT{6, 2, size.cx - 6, 2 + kGroupHeight}));
  struct Field {
    std::string_view caption, name;
  };
  constexpr Field kLeft[] = {{"网络连接：", "LinkState"},
                             {"IP地址：", "IpAddress"},
                             {"主机名：", "HostName"},
                             {"物理地址：", "AdapterAddress"},
                             {"设备名：", "AdapterDescription"}};
  constexpr Field kRight[] = {{"在线时长：", "OnlineTime"},
                              {"本月合计：", "MonthTime"},
                              {"本月剩余：", "RemainingTime"},
                              {"拦截广告：", "BlockedAds"},
                              {"拦截网址：", "BlockedUrls"}};
  constexpr int kIpRow = 1;
  constexpr int kCopyButtonWidth = 36;
  for (int row = 0; row < 5; ++row) {
    // Rows step by kRowHeight from y 24, so row 4 sits at 108.
    int y = 24 + row * kRowHeight;
    // The IP address leaves room for its copy button at the row's end.
    int width = row == kIpRow ? half - 18 - kCopyButtonWidth - 2 : half - 18;
    MakeField(page, kLeft[row].caption, kLeft[row].name, 16, y, width);
    MakeField(page, kRight[row].caption, kRight[row].name, 8 + half + 8, y, half - 16);
    // The copy button's area runs from just past the shortened IP field to the column's normal
    // end. With half = 194, the IP field is 138 wide, and the button spans x 156 to 192.
    if (row == kIpRow) copyButtonArea_ = RECT{16 + width + 2, y - 2, 16 + half - 18, y + 17};
  }
  constexpr int kDialBarHeight = 23;
  // A strip 23 high under the group box for the dial bar; the event-log header and list follow 6
  // pixels below it.
  dialBarArea_ = RECT{8, kGroupHeight + 8, size.cx - 6, kGroupHeight + 8 + kDialBarHeight};
  int logTop = dialBarArea_.bottom + 6;
  MakeLabel(page, "事件日志", 8, logTop, 120);
  constexpr int kClearSize = 16;
  // Its id is kClearEventLogButton, so a click reaches the root window as that command.
  HWND clear = CreateWindowExW(0, WC_BUTTONW, ToWide("√").c_str(),
                               WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | BS_CENTER,
                               size.cx - 6 - kClearSize, logTop, kClearSize, kClearSize, page,
                               reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kClearEventLogButton)),
                               GetModuleHandleW(nullptr), nullptr);
  SendMessageW(clear, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  AddHint(clear);
  Remember("ClearEventLog", clear);
  // LBS_NOINTEGRALHEIGHT keeps the exact height given instead of rounding it to whole lines.
  // LBS_NOTIFY makes the list report clicks, which the container forwards, and the list ends 6
  // pixels above the page's bottom.
  HWND log = CreateWindowExW(
      WS_EX_CLIENTEDGE, WC_LISTBOXW, L"",
      WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY, 6,
      logTop + 18, size.cx - 12, size.cy - logTop - 24, page, nullptr, GetModuleHandleW(nullptr),
      nullptr);
  SendMessageW(log, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  Remember("EventLog", log);
}

void Pages::BuildNetState(HWND page, SIZE size) {
  // "网络信息" holds the four amounts and, under them, the speed graph.
  constexpr int kGraphHeight = 84;
  // 22 for the header, two 21-pixel rows, the 84-pixel graph and 8 more make 156; the group sits 6
  // above the page's bottom.
  constexpr int kInfoHeight = 22 + 2 * kRowHeight + kGraphHeight + 8;
  int infoTop = size.cy - kInfoHeight - 6;
  MakeGroup(page, "活动的连接", RECT{6, 2, size.cx - 6, infoTop - 4});
  // Only the area is kept here; PlaceNetworkViews creates the connection list in it.
  connectionListArea_ = RECT{14, 20, size.cx - 14, infoTop - 12};
  MakeGroup(page, "网络信息", RECT{6, infoTop, size.cx - 6, infoTop + kInfoHeight});
  int half = (size.cx - 12) / 2;
  MakeField(page, "接收速度：", "InSpeed", 16, infoTop + 22, half - 18);
  MakeField(page, "发送速度：", "OutSpeed", 8 + half + 8, infoTop + 22, half - 16);
  MakeField(page, "本月接收：", "MonthBytesIn", 16, infoTop + 22 + kRowHeight, half - 18);
  MakeField(page, "本月发送：", "MonthBytesOut", 8 + half + 8, infoTop + 22 + kRowHeight,
            half - 16);
  const int graphTop = infoTop + 22 + 2 * kRowHeight;
  speedGraphArea_ = RECT{14, graphTop, size.cx - 14, graphTop + kGraphHeight};
}

void Pages::BuildHistory(HWND page, SIZE size) {
  constexpr int kViewButtonRow = 30;
  MakeGroup(page, "历史记录", RECT{6, 2, size.cx - 6, size.cy - 6});
  HWND list = CreateWindowExW(
      WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
      WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 14, 22,
      size.cx - 28, size.cy - 36 - kViewButtonRow, page, nullptr, GetModuleHandleW(nullptr),
      nullptr);
  SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  // Column 0 holds each row's caption and columns 1 to 3 its values, as SetHistory fills them.
  constexpr std::string_view kColumns[] = {"年月", "所用时间", "接收数据量", "发送数据量"};
  constexpr int kWidths[] = {80, 110, 84, 84};
  for (int column = 0; column < 4; ++column) {
    std::wstring text = ToWide(kColumns[column]);
    LVCOLUMNW info{};
    info.mask = LVCF_TEXT | LVCF_WIDTH;
    info.cx = kWidths[column];
    info.pszText = text.data();
    ListView_InsertColumn(list, column, &info);
  }
  Remember("HistoryList", list);

  // The four records-viewer commands, in one row under the list.
  constexpr int kGap = 6;
  // Four buttons and three gaps share the width inside the 14-pixel margins. At 400 wide, each
  // button is (400 − 28 − 18) / 4 = 88.
  int width = (size.cx - 28 - 3 * kGap) / 4;
  int top = size.cy - 14 - kViewButtonRow + kGap;
  constexpr core::Action kViews[] = {core::Action::ViewToday, core::Action::ViewThisMonth,
                                     core::Action::ViewThisYear, core::Action::ViewAll};
  for (int index = 0; index < 4; ++index) {
    const UINT command = CommandId(kViews[index]);
    HWND button = CreateWindowExW(0, WC_BUTTONW, CaptionOf(kViews[index]).c_str(),
                                  WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                                  14 + index * (width + kGap), top, width, kViewButtonRow - kGap,
                                  page, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(command)),
                                  GetModuleHandleW(nullptr), nullptr);
    SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  }
}

void Pages::BuildProcessList(HWND page, SIZE size) {
  MakeGroup(page, "进程列表", RECT{6, 2, size.cx - 6, size.cy - 6});
  // Only the area is kept; PlaceNetworkViews creates the process list in it.
  processListArea_ = RECT{14, 20, size.cx - 14, size.cy - 14};
}

// Needs Create first, since it uses the saved area and font.
void Pages::PlaceDialBar(dialpanel::win32::DialPanelWindows& panel) {
  panel.CreateBar(pages_[core::kLinkInfoPage], dialBarArea_, font_);
}

// Each view goes into the area its page builder saved, on the page that holds it.
void Pages::PlaceNetworkViews(netviews::win32::NetworkViews& views) {
  views.CreateCopyAddressButton(pages_[core::kLinkInfoPage], copyButtonArea_, font_);
  views.CreateConnectionList(pages_[netviews::kNetStatePage], connectionListArea_, font_);
  views.CreateSpeedGraph(pages_[netviews::kNetStatePage], speedGraphArea_, font_);
  views.CreateProcessList(pages_[netviews::kProcessListPage], processListArea_, font_);
}

}  // namespace tallyra::ui::win32
