/*
 * Wraps a common-controls status bar with three parts: plain text, an owner-drawn connection panel
 * and an owner-drawn usage gauge. Setters only store state and invalidate; the bar asks for the
 * two owner-drawn parts through WM_DRAWITEM, which the parent must pass to Draw.
 */
#include "tallyra/ui/win32/StatusBar.h"

#include <commctrl.h>

#include <algorithm>
#include <array>

#include "common/win32/DpiScale.h"
#include "common/win32/Gdi.h"

namespace tallyra::ui::win32 {

using tallyra::win32::Scaled;
using tallyra::win32::ScreenDpi;

using tallyra::win32::UniqueBrush;
namespace {

constexpr int kTextPanel = 0;
constexpr int kNetPanel = 1;
constexpr int kGaugePanel = 2;
constexpr int kTextWidth = 169;
constexpr int kNetWidth = 90;
constexpr COLORREF kGaugeFill = RGB(0x3C, 0x8D, 0xDE);

}  // namespace

void StatusBar::Create(HWND parent, HFONT font) {
  bar_ = CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent,
                         nullptr, GetModuleHandleW(nullptr), nullptr);
  SendMessageW(bar_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  SetDpi(ScreenDpi());
  // With SBT_OWNERDRAW and no text pointer, the bar sends WM_DRAWITEM for these parts, and Draw
  // takes their text from the members.
  SendMessageW(bar_, SB_SETTEXTW, kNetPanel | SBT_OWNERDRAW, 0);
  SendMessageW(bar_, SB_SETTEXTW, kGaugePanel | SBT_OWNERDRAW, 0);
}

void StatusBar::SetDpi(int dpi) {
  // Right edges of the parts; -1 runs the last part to the bar's right end, so at 96 DPI the edges
  // are 169, 259 and the end.
  std::array<int, 3> rightEdges{Scaled(kTextWidth, dpi), Scaled(kTextWidth + kNetWidth, dpi), -1};
  SendMessageW(bar_, SB_SETPARTS, rightEdges.size(), reinterpret_cast<LPARAM>(rightEdges.data()));
}

int StatusBar::Height() const {
  RECT r{};
  GetWindowRect(bar_, &r);
  return r.bottom - r.top;
}

// A status bar fits itself to its parent on WM_SIZE, whatever the parameters.
void StatusBar::Reposition() { SendMessageW(bar_, WM_SIZE, 0, 0); }

void StatusBar::SetText(const std::wstring& text) {
  SendMessageW(bar_, SB_SETTEXTW, kTextPanel, reinterpret_cast<LPARAM>(text.c_str()));
}

void StatusBar::SetNetState(const std::wstring& text, bool enabled) {
  netState_ = text;
  netEnabled_ = enabled;
  Redraw();
}

void StatusBar::SetGaugeRange(int minimum, int maximum) {
  minimum_ = minimum;
  maximum_ = maximum;
  Redraw();
}

void StatusBar::SetGaugePosition(int position) {
  // The tick moves the position every second; the gauge shows whole percent.
  const int shown = Percent();
  position_ = position;
  if (Percent() != shown) Redraw();
}

void StatusBar::Redraw() const { InvalidateRect(bar_, nullptr, TRUE); }

int StatusBar::Percent() const {
  // An empty or inverted range shows 0%.
  if (maximum_ <= minimum_) return 0;
  // Out-of-range positions are clamped, and 64-bit math keeps done * 100 from overflowing; e.g.
  // 1800 in 0 to 3600 gives 1800 * 100 / 3600 = 50.
  long long done = std::clamp(position_, minimum_, maximum_) - static_cast<long long>(minimum_);
  return static_cast<int>(done * 100 / (static_cast<long long>(maximum_) - minimum_));
}

bool StatusBar::Draw(const DRAWITEMSTRUCT& item) {
  if (item.hwndItem != bar_) return false;
  HDC dc = item.hDC;
  RECT area = item.rcItem;
  const skins::win32::ElementLook* look = look_ ? look_() : nullptr;
  const COLORREF textColour = look ? look->text : GetSysColor(COLOR_BTNTEXT);
  SetBkMode(dc, TRANSPARENT);
  // itemID is the part's index, and only parts 1 and 2 are owner-drawn.
  if (item.itemID == kNetPanel) {
    const COLORREF grey =
        look ? skins::win32::Blend(look->text, look->backgroundColor) : GetSysColor(COLOR_GRAYTEXT);
    SetTextColor(dc, netEnabled_ ? textColour : grey);
    DrawTextW(dc, netState_.c_str(), -1, &area, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    return true;
  }
  int percent = Percent();
  RECT done = area;
  // The filled width is proportional; e.g. a 200-pixel part at 50% fills 100 pixels from its left
  // edge.
  done.right = area.left + (area.right - area.left) * percent / 100;
  UniqueBrush fill(CreateSolidBrush(look ? look->highlight : kGaugeFill));
  FillRect(dc, &done, fill.get());
  std::wstring text = L"已用网时..." + std::to_wstring(percent) + L"%";
  SetTextColor(dc, textColour);
  DrawTextW(dc, text.c_str(), -1, &area, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  return true;
}

}  // namespace tallyra::ui::win32
