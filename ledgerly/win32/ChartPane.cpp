/*
 * Draws the viewer's bar chart in a child window and lets the user pick a bar with the mouse or
 * the arrow keys. Places lays the bars out with PlaceBars inside margins that keep one text line
 * above for the heading and legend and one below for the end labels; Paint, Select and the mouse
 * hit test each recompute it with font_ selected, so they agree on where the bars are. Select
 * keeps selected_, moves a tracking tooltip over the chosen bar and reports its figures through
 * figuresShown_. Create must run first, as everything else uses the pane's handle and tip_.
 */
#include "ledgerly/win32/ChartPane.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>

#include "common/win32/DpiScale.h"
#include "common/win32/Wide.h"

namespace tallyra::ledgerly::win32 {
namespace {

using tallyra::win32::Scaled;
using tallyra::win32::SelectedObject;
using tallyra::win32::ToWide;
using tallyra::win32::UniqueGdi;

constexpr wchar_t kPaneClass[] = L"TallyraChartPane";
// Received (and time) in the selection colour, sent in the grey text
// colour: two colours every scheme, high contrast too, keeps apart from each
// other and from the window.
constexpr int kFirstColour = COLOR_HIGHLIGHT;
constexpr int kSecondColour = COLOR_GRAYTEXT;

RECT Rect(const PixelRect& r) { return {r.left, r.top, r.right, r.bottom}; }

// Brushes from GetSysColorBrush are not to be deleted by the caller, so nothing is freed here.
void Fill(HDC dc, const RECT& area, int colour) { FillRect(dc, &area, GetSysColorBrush(colour)); }

// DT_NOPREFIX shows '&' as written instead of underlining the next character.
void Text(HDC dc, const std::string& text, RECT area, UINT format) {
  std::wstring wide = ToWide(text);
  DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &area,
            format | DT_SINGLELINE | DT_NOPREFIX);
}

int TextHeight(HDC dc) {
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  return metrics.tmHeight;
}

// A swatch and its name, from `x` on; returns where the next one starts.
int Legend(HDC dc, int x, int y, int height, int colour, const std::string& name) {
  // The swatch is half a line square and centred on the line: with height 16 it spans y+4 to y+12
  // and is 8 wide.
  RECT swatch{x, y + height / 4, x + height / 2, y + height * 3 / 4};
  Fill(dc, swatch, colour);
  RECT label{swatch.right + height / 4, y, swatch.right + height * 8, y + height};
  Text(dc, name, label, DT_LEFT | DT_VCENTER | DT_CALCRECT);
  Text(dc, name, label, DT_LEFT | DT_VCENTER);
  return label.right + height;
}

}  // namespace

// The pane starts hidden at a placeholder size; it needs no background brush because WM_ERASEBKGND
// is swallowed and Paint fills everything.
void ChartPane::Create(HWND parent, int id, HFONT font, FiguresShown figuresShown) {
  font_ = font;
  figuresShown_ = std::move(figuresShown);
  tallyra::win32::WindowPlace place{.exStyle = WS_EX_CLIENTEDGE,
                                    .title = L"图表",
                                    .style = WS_CHILD | WS_TABSTOP,
                                    .box = {0, 0, 10, 10},
                                    .parent = parent,
                                    .menu = reinterpret_cast<HMENU>(INT_PTR(id))};
  tallyra::win32::Window::Create(
      kPaneClass, place, {.cursor = LoadCursorW(nullptr, IDC_ARROW), .background = nullptr});
  HINSTANCE instance = GetModuleHandleW(nullptr);
  // A tracking tooltip owned by the pane: TTF_TRACK with TTF_ABSOLUTE makes it appear only where
  // Select puts it, and TTF_IDISHWND ties its one tool to the pane's handle, the same uId Select
  // uses.
  tip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX,
                         CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Handle(),
                         nullptr, instance, nullptr);
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_TRACK | TTF_ABSOLUTE | TTF_IDISHWND;
  tool.hwnd = Handle();
  tool.uId = reinterpret_cast<UINT_PTR>(Handle());
  tool.lpszText = const_cast<wchar_t*>(L"");
  SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  // Setting a maximum width lets long figures break onto several lines.
  SendMessageW(tip_, TTM_SETMAXTIPWIDTH, 0, 800);
}

void ChartPane::SetChart(const Chart& chart) {
  chart_ = chart;
  // The old index may not exist among the new bars, so the selection and tip are cleared first.
  Select(-1);
  InvalidateRect(Handle(), nullptr, TRUE);
}

int ChartPane::Dpi() const {
  HDC screen = GetDC(nullptr);
  int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi;
}

ChartPlaces ChartPane::Places(HDC dc, const RECT& area) const {
  // With margin m and line h the bars get from top + m + h + m/2 to bottom − m − h: m 8, h 16 and
  // a 300-pixel-high pane give 28 to 276.
  const int margin = Scaled(8, Dpi()), line = TextHeight(dc);
  return PlaceBars(chart_, {static_cast<int>(area.left) + margin,
                            static_cast<int>(area.top) + margin + line + margin / 2,
                            static_cast<int>(area.right) - margin,
                            static_cast<int>(area.bottom) - margin - line});
}

void ChartPane::Paint(HDC dc, const RECT& area) const {
  SelectedObject font(dc, font_);
  // Every pixel is filled here, which is why WM_ERASEBKGND can be ignored and Picture gets a
  // complete image.
  Fill(dc, area, COLOR_WINDOW);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  const int margin = Scaled(8, Dpi()), line = TextHeight(dc);
  const ChartPlaces places = Places(dc, area);

  // The scale's top and the legend on the first line.
  RECT top{area.left + margin, area.top + margin / 2, area.right - margin,
           area.top + margin / 2 + line};
  const bool traffic = chart_.measure == ChartMeasure::Traffic;
  std::string scale = (traffic ? "数据流量" : "上网时间");
  // The scale's top appears only when there are bars to scale.
  if (!chart_.bars.empty()) scale += "　最高 " + ScaleText(ScaleTop(chart_), chart_.measure);
  Text(dc, scale, top, DT_LEFT | DT_VCENTER);
  // The legend starts at the middle of the heading line.
  int x = top.left + (top.right - top.left) / 2;
  if (traffic) {
    x = Legend(dc, x, top.top, line, kFirstColour, "接收");
    x = Legend(dc, x, top.top, line, kSecondColour, "发送");
  } else {
    x = Legend(dc, x, top.top, line, kFirstColour, chart_.months ? "每个结帐月" : "每天");
  }
  // Without bars, front() and back() below would be invalid, so only the note is drawn, centred in
  // the whole pane.
  if (chart_.bars.empty()) {
    RECT middle = area;
    Text(dc, "没有记录", middle, DT_CENTER | DT_VCENTER);
    return;
  }

  for (std::size_t i = 0; i < places.bars.size(); ++i) {
    const BarPlace& bar = places.bars[i];
    RECT whole = Rect(bar.whole);
    // A traffic bar is split at bar.split, sent above and received below; a time bar is one block.
    if (traffic) {
      RECT sent{whole.left, whole.top, whole.right, bar.split};
      RECT received{whole.left, bar.split, whole.right, whole.bottom};
      Fill(dc, sent, kSecondColour);
      Fill(dc, received, kFirstColour);
    } else {
      Fill(dc, whole, kFirstColour);
    }
  }
  // The base line, the chosen bar's frame and the allowance.
  const PixelRect& first = places.bars.front().slot;
  const PixelRect& last = places.bars.back().slot;
  // At least one pixel thick, along the bottom of the slots from the first bar to the last.
  RECT base{first.left, first.bottom, last.right, first.bottom + std::max(1, Scaled(1, Dpi()))};
  Fill(dc, base, COLOR_WINDOWTEXT);
  // selected_ is −1 when no bar is chosen, so the range is checked before indexing.
  if (selected_ >= 0 && selected_ < static_cast<int>(places.bars.size())) {
    RECT slot = Rect(places.bars[selected_].slot);
    FrameRect(dc, &slot, GetSysColorBrush(COLOR_WINDOWTEXT));
    // The focus rectangle shows only with keyboard focus; WM_SETFOCUS and WM_KILLFOCUS repaint for
    // it.
    if (GetFocus() == Handle()) DrawFocusRect(dc, &slot);
  }
  if (places.allowanceY) {
    // Dashes of one pixel at 96 DPI are still drawn as dashes; wider ones
    // are solid.
    const int width = Scaled(1, Dpi());
    UniqueGdi<HPEN> pen(
        CreatePen(width > 1 ? PS_SOLID : PS_DASH, width, GetSysColor(COLOR_WINDOWTEXT)));
    SelectedObject selected(dc, pen.get());
    MoveToEx(dc, first.left, *places.allowanceY, nullptr);
    LineTo(dc, last.right, *places.allowanceY);
    // On the window's colour, so it stays readable over a bar.
    RECT label{first.left, *places.allowanceY - line, last.right, *places.allowanceY};
    // Opaque just for this label, then back to transparent for the names below.
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    Text(dc, "限额 " + ScaleText(*chart_.allowance, chart_.measure), label, DT_RIGHT | DT_BOTTOM);
    SetBkMode(dc, TRANSPARENT);
  }
  // The first and the last bar's names under the base line.
  RECT names{first.left, base.bottom, last.right, base.bottom + line};
  Text(dc, BarLabel(chart_, 0), names, DT_LEFT | DT_TOP);
  // With a single bar only the left label is drawn.
  if (places.bars.size() > 1) Text(dc, BarLabel(chart_, places.bars.size() - 1), names, DT_RIGHT);
}

void ChartPane::Select(int bar) {
  // Repeated mouse moves over the same bar return here without touching the tip.
  if (bar == selected_) return;
  selected_ = bar;
  InvalidateRect(Handle(), nullptr, FALSE);
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = Handle();
  tool.uId = reinterpret_cast<UINT_PTR>(Handle());
  // An index off the chart hides the tip and reports empty figures so the listener clears its
  // text.
  if (bar < 0 || bar >= static_cast<int>(chart_.bars.size())) {
    SendMessageW(tip_, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
    if (figuresShown_) figuresShown_("");
    return;
  }
  std::string figures = BarFigures(chart_, bar);
  std::wstring text = ToWide(figures);
  // `text` lives on through both the tip update and SetWindowTextW below.
  tool.lpszText = text.data();
  SendMessageW(tip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  // Above the bar's slot, so the tip never hides it.
  RECT client;
  GetClientRect(Handle(), &client);
  HDC dc = GetDC(Handle());
  ChartPlaces places;
  {
    // The font is selected so TextHeight, and thus the layout, matches what Paint drew.
    SelectedObject font(dc, font_);
    places = Places(dc, client);
  }
  ReleaseDC(Handle(), dc);
  POINT at{places.bars[bar].slot.left, places.bars[bar].slot.top};
  ClientToScreen(Handle(), &at);
  // The tip's y is clamped at the top of the screen.
  SendMessageW(tip_, TTM_TRACKPOSITION, 0, MAKELPARAM(at.x, std::max(0L, at.y - 24L)));
  SendMessageW(tip_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
  if (figuresShown_) figuresShown_(figures);
  // A screen reader reads the pane's name: the bar's figures.
  SetWindowTextW(Handle(), text.c_str());
  NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, Handle(), OBJID_CLIENT, CHILDID_SELF);
}

// Renders the pane into a top-down 32-bit DIB section of the client size (negative height);
// GdiFlush completes the bits before the caller reads them. Null when creation fails.
tallyra::win32::UniqueBitmap ChartPane::Picture() const {
  RECT client;
  GetClientRect(Handle(), &client);
  BITMAPINFO info{};
  info.bmiHeader = {
      sizeof(BITMAPINFOHEADER), client.right, -client.bottom, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HDC screen = GetDC(Handle());
  tallyra::win32::UniqueBitmap picture(
      CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  HDC memory = CreateCompatibleDC(screen);
  ReleaseDC(Handle(), screen);
  if (picture && memory) {
    SelectedObject selected(memory, picture.get());
    Paint(memory, client);
    GdiFlush();
  }
  if (memory) DeleteDC(memory);
  return picture;
}

bool ChartPane::CopyToClipboard() const {
  tallyra::win32::UniqueBitmap picture = Picture();
  BITMAP shape{};
  // GetObjectW reports the height as positive, so the header below describes bottom-up rows.
  if (!picture || !GetObjectW(picture.get(), sizeof shape, &shape)) return false;
  // A packed DIB, bottom-up, which every program reads; the system makes
  // the CF_BITMAP of it for those that ask for that.
  BITMAPINFOHEADER header{
      sizeof header, shape.bmWidth, shape.bmHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  // Four bytes a pixel with no colour table: a 400 by 200 pane needs 320,000 bytes after the
  // 40-byte header.
  const SIZE_T pixels = static_cast<SIZE_T>(shape.bmWidth) * shape.bmHeight * 4;
  HGLOBAL packed = GlobalAlloc(GMEM_MOVEABLE, sizeof header + pixels);
  if (!packed) return false;
  bool filled = false;
  if (auto* bytes = static_cast<BYTE*>(GlobalLock(packed))) {
    std::memcpy(bytes, &header, sizeof header);
    HDC screen = GetDC(nullptr);
    // GetDIBits reads the format from the header already in the buffer and converts the top-down
    // section to bottom-up rows; success needs every row copied.
    filled = GetDIBits(screen, picture.get(), 0, shape.bmHeight, bytes + sizeof header,
                       reinterpret_cast<BITMAPINFO*>(bytes), DIB_RGB_COLORS) == shape.bmHeight;
    ReleaseDC(nullptr, screen);
    GlobalUnlock(packed);
  }
  // The clipboard is opened only once the pixels are in place.
  bool copied = filled && OpenClipboard(Handle());
  if (copied) {
    copied = EmptyClipboard() && SetClipboardData(CF_DIB, packed);
    CloseClipboard();
  }
  // The clipboard owns the memory it took.
  if (!copied) GlobalFree(packed);
  return copied;
}

LRESULT ChartPane::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(Handle(), &paint);
      RECT client;
      GetClientRect(Handle(), &client);
      // Drawn off screen first, so the bars never flicker.
      HDC memory = CreateCompatibleDC(dc);
      tallyra::win32::UniqueBitmap buffer(
          CreateCompatibleBitmap(dc, std::max(1L, client.right), std::max(1L, client.bottom)));
      if (memory && buffer) {
        {
          SelectedObject selected(memory, buffer.get());
          Paint(memory, client);
          BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
        }
      } else {
        Paint(dc, client);
      }
      if (memory) DeleteDC(memory);
      EndPaint(Handle(), &paint);
      return 0;
    }
    // Paint fills the whole area, so skipping the erase avoids a flash of background.
    case WM_ERASEBKGND:
      return 1;
    case WM_SIZE:
      // The layout depends on the client size, so the whole pane is redrawn.
      InvalidateRect(Handle(), nullptr, FALSE);
      return 0;
    case WM_GETDLGCODE:
      // Arrow keys arrive as WM_KEYDOWN instead of moving focus between dialog controls.
      return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
      // Focus on click lets the keys go on from the bar the mouse chose.
      SetFocus(Handle());
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(Handle(), nullptr, FALSE);
      return 0;
    case WM_MOUSEMOVE: {
      // Leave tracking is asked for once and re-armed after WM_MOUSELEAVE clears the flag.
      if (!trackingMouse_) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, Handle(), 0};
        trackingMouse_ = TrackMouseEvent(&track);
      }
      RECT client;
      GetClientRect(Handle(), &client);
      HDC dc = GetDC(Handle());
      int bar = -1;
      {
        SelectedObject font(dc, font_);
        bar = BarAt(Places(dc, client), static_cast<short>(LOWORD(lParam)),
                    static_cast<short>(HIWORD(lParam)));
      }
      ReleaseDC(Handle(), dc);
      // Only a hit selects; the pointer in a gap keeps the last bar chosen.
      if (bar >= 0) Select(bar);
      return 0;
    }
    case WM_MOUSELEAVE:
      trackingMouse_ = false;
      // With keyboard focus the selection stays after the mouse leaves.
      if (GetFocus() != Handle()) Select(-1);
      return 0;
    case WM_KEYDOWN: {
      ChartKey key;
      switch (wParam) {
        case VK_LEFT:
          key = ChartKey::Left;
          break;
        case VK_RIGHT:
          key = ChartKey::Right;
          break;
        case VK_HOME:
          key = ChartKey::Home;
          break;
        case VK_END:
          key = ChartKey::End;
          break;
        default:
          return Default(message, wParam, lParam);
      }
      // StepBar turns the key and the current index into the next one, given the bar count.
      Select(StepBar(selected_, static_cast<int>(chart_.bars.size()), key));
      return 0;
    }
  }
  return Default(message, wParam, lParam);
}

}  // namespace tallyra::ledgerly::win32
