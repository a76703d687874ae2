/*
 * Shows a notification that slides up from the bottom right of the work area and runs through the
 * phases Hidden, Rising, Open, optionally Falling, then Hidden again. Two timers drive it: the
 * slide timer calls Step every 10 ms to grow or shrink shown_ and move the window through Place,
 * and the timeout timer calls Close. The window is only shown_ pixels tall and sits on the work
 * area's bottom, while painting always draws the full-size layout from the top, so the title shows
 * first as it rises. Painting uses the skin's look when the look callback returns one; otherwise
 * it draws a white-to-blue gradient with a frame.
 */
#include "tallyra/ui/win32/PopupWindow.h"

#include <algorithm>

namespace tallyra::ui::win32 {

using tallyra::win32::MakeFont;
using tallyra::win32::SelectedObject;
using tallyra::win32::UniqueBrush;

namespace {

constexpr wchar_t kClassName[] = L"TallyraPopup";
constexpr UINT_PTR kSlideTimer = 1;
constexpr UINT_PTR kTimeoutTimer = 2;
constexpr UINT kSlidePeriodMs = 10;
constexpr int kSlideStep = 6;
constexpr UINT kTimeoutMs = 10000;
constexpr COLORREF kTop = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF kBottom = RGB(0xC6, 0xD7, 0xF2);
constexpr COLORREF kFrame = RGB(0x4A, 0x6E, 0xB0);
constexpr COLORREF kTitleColour = RGB(0x10, 0x2A, 0x6B);
constexpr int kMargin = 8;
constexpr int kTitleBottom = 24;

// Straight-line mix from `from` at step 0 to `to` at step `steps`, with std::max keeping a zero
// `steps` from dividing by zero; e.g. red 0xFF toward 0xC6 at row 60 of 121 gives 255 +
// (-57*60)/121 = 255 - 28 = 227.
BYTE Blend(BYTE from, BYTE to, int step, int steps) {
  return static_cast<BYTE>(from + (to - from) * step / std::max(steps, 1));
}

}  // namespace

// width and height are already in pixels. The window is made hidden at the screen origin with no
// background brush; WM_ERASEBKGND is swallowed and Paint covers every pixel.
PopupWindow::PopupWindow(int width, int height, bool slideDownOnClose)
    : width_(width),
      height_(height),
      slideDownOnClose_(slideDownOnClose),
      titleFont_(MakeFont(L"宋体", 9, true)),
      textFont_(MakeFont(L"宋体", 9, false)) {
  Create(kClassName,
         {.exStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE,
          .style = WS_POPUP,
          .box = {0, 0, width, height}},
         {.cursor = LoadCursorW(nullptr, IDC_HAND), .background = nullptr});
}

void PopupWindow::SetTitle(const std::wstring& title) {
  title_ = title;
  Changed();
}

void PopupWindow::SetText(const std::wstring& text) {
  text_ = text;
  Changed();
}

void PopupWindow::Changed() {
  // The window's own text holds what it shows, for screen readers and
  // other programs that read windows.
  SetWindowTextW(Handle(), (title_ + L"\r\n" + text_).c_str());
  // The erase flag has no effect because WM_ERASEBKGND returns 1 without erasing.
  InvalidateRect(Handle(), nullptr, TRUE);
}

void PopupWindow::Show(Stay stay) {
  // A Show during Rising, Open or Falling keeps shown_, so a pop-up that was sliding down rises
  // again from where it is, while a hidden one starts from nothing.
  if (phase_ == Phase::Hidden) shown_ = 0;
  phase_ = Phase::Rising;
  // Placed before ShowWindow so it never appears at full size at the screen origin.
  Place();
  ShowWindow(Handle(), SW_SHOWNOACTIVATE);
  SetTimer(Handle(), kSlideTimer, kSlidePeriodMs, nullptr);
  // UntilClicked kills any timeout left by an earlier timed Show, which would otherwise close it.
  if (stay == Stay::Timed)
    SetTimer(Handle(), kTimeoutTimer, kTimeoutMs, nullptr);
  else
    KillTimer(Handle(), kTimeoutTimer);
}

// With slideDownOnClose, the first Close only starts the fall and Step hides the window at the
// bottom; a second Close during the fall, or any Close without sliding, hides at once.
void PopupWindow::Close() {
  KillTimer(Handle(), kTimeoutTimer);
  if (phase_ == Phase::Hidden) return;
  if (slideDownOnClose_ && phase_ != Phase::Falling) {
    phase_ = Phase::Falling;
    SetTimer(Handle(), kSlideTimer, kSlidePeriodMs, nullptr);
    return;
  }
  KillTimer(Handle(), kSlideTimer);
  phase_ = Phase::Hidden;
  ShowWindow(Handle(), SW_HIDE);
}

void PopupWindow::Place() {
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  // Keeps the window at least one pixel tall while shown_ is still 0 at the start of the rise.
  int visible = std::max(shown_, 1);
  // Only the risen part is on screen; the content is drawn from the top.
  SetWindowPos(Handle(), HWND_TOPMOST, work.right - width_ - 2, work.bottom - visible, width_,
               visible, SWP_NOACTIVATE);
}

void PopupWindow::Step() {
  if (phase_ == Phase::Rising) {
    // At 96 DPI the step is 6 pixels, so a 121-pixel pop-up opens after 21 ticks (20 * 6 = 120,
    // then clamped to 121); at 144 DPI the step is 9.
    shown_ = std::min(shown_ + Px(kSlideStep), height_);
    if (shown_ == height_) {
      phase_ = Phase::Open;
      KillTimer(Handle(), kSlideTimer);
    }
    Place();
  } else if (phase_ == Phase::Falling) {
    // Reaching 0 hides the window and returns without Place, so no zero-height move is made.
    shown_ = std::max(shown_ - Px(kSlideStep), 0);
    if (shown_ == 0) {
      KillTimer(Handle(), kSlideTimer);
      phase_ = Phase::Hidden;
      ShowWindow(Handle(), SW_HIDE);
      return;
    }
    Place();
  }
}

// Margins are scaled but width_ and height_ are not; at 96 DPI a 148-pixel-wide pop-up gets the
// title box {8, 6, 140, 24}.
RECT PopupWindow::TitleBox() const {
  return RECT{Px(kMargin), Px(6), width_ - Px(kMargin), Px(kTitleBottom)};
}

// At 96 DPI with a 121-pixel height this is {8, 28, 140, 117}, just below the title box.
RECT PopupWindow::BodyBox() const {
  return RECT{Px(kMargin), Px(kTitleBottom + 4), width_ - Px(kMargin), height_ - Px(4)};
}

void PopupWindow::PaintSkinned(HDC dc, const skins::win32::ElementLook& look) const {
  RECT all{0, 0, width_, height_};
  // The brush origin at the window's corner lines up a patterned skin background with the pop-up
  // rather than with an earlier origin.
  SetBrushOrgEx(dc, 0, 0, nullptr);
  FillRect(dc, &all, look.background);
  UniqueBrush band(CreateSolidBrush(look.highlight));
  // The title band is two scaled pixels taller than the title box, and the same highlight brush
  // frames the whole window.
  RECT titleBand{0, 0, width_, Px(kTitleBottom + 2)};
  FillRect(dc, &titleBand, band.get());
  FrameRect(dc, &all, band.get());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, look.highlightText);
  RECT title = TitleBox();
  {
    SelectedObject font(dc, titleFont_.get());
    DrawTextW(dc, title_.c_str(), -1, &title, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
  }
  SetTextColor(dc, look.text);
  RECT body = BodyBox();
  // A skin font replaces only the body's font; the title keeps the bold font.
  SelectedObject font(dc, look.font ? look.font : textFont_.get());
  DrawTextW(dc, text_.c_str(), -1, &body, DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL);
}

void PopupWindow::Paint(HDC dc) const {
  // An empty look_ or one that returns null both fall through to the plain gradient.
  if (const skins::win32::ElementLook* look = look_ ? look_() : nullptr) {
    PaintSkinned(dc, *look);
    return;
  }
  // One opaque one-pixel row per line, filled through ExtTextOutW with the background colour,
  // gives the vertical gradient without making a brush per row.
  for (int row = 0; row < height_; ++row) {
    COLORREF colour = RGB(Blend(GetRValue(kTop), GetRValue(kBottom), row, height_),
                          Blend(GetGValue(kTop), GetGValue(kBottom), row, height_),
                          Blend(GetBValue(kTop), GetBValue(kBottom), row, height_));
    RECT line{0, row, width_, row + 1};
    SetBkColor(dc, colour);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &line, nullptr, 0, nullptr);
  }
  UniqueBrush frame(CreateSolidBrush(kFrame));
  RECT all{0, 0, width_, height_};
  FrameRect(dc, &all, frame.get());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, kTitleColour);
  RECT title = TitleBox();
  {
    SelectedObject font(dc, titleFont_.get());
    DrawTextW(dc, title_.c_str(), -1, &title, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
  }
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  RECT body = BodyBox();
  SelectedObject font(dc, textFont_.get());
  DrawTextW(dc, text_.c_str(), -1, &body, DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL);
}

LRESULT PopupWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEACTIVATE:
      // Clicking the pop-up must not take the focus from the window the user is in.
      return MA_NOACTIVATE;
    case WM_LBUTTONUP:
      // The callback runs before Close, so it still sees the pop-up as open.
      if (clicked_) clicked_();
      Close();
      return 0;
    case WM_TIMER:
      // Both timers arrive here, told apart by their ids.
      if (wParam == kSlideTimer) Step();
      if (wParam == kTimeoutTimer) Close();
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(Handle(), &ps);
      Paint(dc);
      EndPaint(Handle(), &ps);
      return 0;
    }
  }
  return Default(message, wParam, lParam);
}

}  // namespace tallyra::ui::win32
