/*
 * Keeps one notification-area icon in step with the owner window. The constructor draws the idle
 * image and the online frames, and Send rebuilds the whole NOTIFYICONDATAW on each call from the
 * current hint and image. added_ records whether the shell holds the icon, visible_ records what
 * is wanted, and removed_ makes Remove final so that later calls add nothing. Two timers on the
 * owner drive it: the animation timer steps frames while Busy, and the hover timer polls the
 * cursor after a move until it leaves. Shell callbacks become Event values for the owner's window
 * procedure.
 */
#include "tallyra/ui/win32/TrayIcon.h"

#include <cstdlib>
#include <cwchar>

namespace tallyra::ui::win32 {
namespace {

constexpr UINT kIconId = 1;
constexpr UINT kHoverPollMs = 100;

}  // namespace

TrayIcon::TrayIcon(HWND owner) : owner_(owner) {
  int size = GetSystemMetrics(SM_CXSMICON);
  idle_ = MakeMeterIcon(size, -1);
  for (int frame = 0; frame < kOnlineFrames; ++frame) frames_[frame] = MakeMeterIcon(size, frame);
}

TrayIcon::~TrayIcon() { Remove(); }

void TrayIcon::Remove() {
  if (removed_) return;
  removed_ = true;
  KillTimer(owner_, kAnimationTimer);
  KillTimer(owner_, kHoverTimer);
  if (added_) Send(NIM_DELETE);
  added_ = false;
}

UINT TrayIcon::TaskbarCreatedMessage() {
  static const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
  return message;
}

HICON TrayIcon::CurrentImage() const {
  // frames_ is only indexed while the image is not Idle; ShowImage resets frame_ to 0 and OnTimer
  // wraps it, so it stays below kOnlineFrames.
  return image_ == core::TrayImage::Idle ? idle_.get() : frames_[frame_].get();
}

void TrayIcon::Send(DWORD operation) {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = owner_;
  data.uID = kIconId;
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  data.uCallbackMessage = kCallbackMessage;
  data.hIcon = CurrentImage();
  // The copy stops one element short, and that element stays zero from the value-initialisation,
  // so a hint too long for szTip is cut but still terminated.
  wcsncpy(data.szTip, hint_.c_str(), std::size(data.szTip) - 1);
  if (operation == NIM_DELETE) {
    Shell_NotifyIconW(NIM_DELETE, &data);
    added_ = false;
    return;
  }
  if (operation == NIM_ADD) {
    // added_ follows the shell's answer, so a failed add is tried again by the next
    // SetTrayIconVisible(true) or AddAgain.
    added_ = Shell_NotifyIconW(NIM_ADD, &data) != FALSE;
    return;
  }
  Shell_NotifyIconW(NIM_MODIFY, &data);
}

void TrayIcon::SetHint(const std::wstring& hint) {
  if (hint == hint_) return;
  hint_ = hint;
  if (added_) Send(NIM_MODIFY);
}

void TrayIcon::SetTrayIconVisible(bool visible) {
  if (removed_) return;
  visible_ = visible;
  // Only a change between the wanted and the actual state is sent, so repeated calls add or delete
  // nothing twice.
  if (visible && !added_) Send(NIM_ADD);
  if (!visible && added_) Send(NIM_DELETE);
}

void TrayIcon::AddAgain() {
  if (removed_) return;
  // The shell already lost the icon, so no delete is sent; only the flag is cleared before adding
  // again.
  added_ = false;
  if (visible_) Send(NIM_ADD);
}

void TrayIcon::ShowImage(core::TrayImage image) {
  if (image == image_) return;
  image_ = image;
  frame_ = 0;
  if (image == core::TrayImage::Busy) {
    SetTimer(owner_, kAnimationTimer, kFramePeriodMs, nullptr);
  } else {
    KillTimer(owner_, kAnimationTimer);
  }
  if (added_) Send(NIM_MODIFY);
}

bool TrayIcon::CursorOverIcon(POINT cursor) const {
  NOTIFYICONIDENTIFIER id{};
  id.cbSize = sizeof id;
  id.hWnd = owner_;
  id.uID = kIconId;
  RECT area{};
  if (SUCCEEDED(Shell_NotifyIconGetRect(&id, &area))) return PtInRect(&area, cursor) != FALSE;
  // Without the icon's rectangle: still over it while within one icon size
  // of where the last move over it was reported.
  int reach = GetSystemMetrics(SM_CXSMICON);
  // For example, with a 16-pixel icon, a cursor 15 pixels from the last reported move still counts
  // as over the icon, and one 16 pixels away does not.
  return std::abs(cursor.x - lastMove_.x) < reach && std::abs(cursor.y - lastMove_.y) < reach;
}

TrayIcon::Event TrayIcon::OnCallback(LPARAM lParam) {
  switch (LOWORD(lParam)) {
    case WM_LBUTTONDBLCLK:
      return Event::DoubleClick;
    case WM_RBUTTONDOWN:
      return Event::RightButtonDown;
    case WM_MOUSEMOVE:
      GetCursorPos(&lastMove_);
      // Further moves only refresh lastMove_; the hover timer starts once per hover.
      if (hovering_) return Event::None;
      hovering_ = true;
      SetTimer(owner_, kHoverTimer, kHoverPollMs, nullptr);
      // Hover is tracked and polled whether or not reports are on; hoverReports_ only decides what
      // the owner is told.
      return hoverReports_ ? Event::MouseEnter : Event::None;
  }
  return Event::None;
}

TrayIcon::Event TrayIcon::OnTimer(UINT_PTR timer) {
  if (timer == kAnimationTimer) {
    // After the last frame the index wraps back to 0.
    frame_ = (frame_ + 1) % kOnlineFrames;
    if (added_) Send(NIM_MODIFY);
    return Event::None;
  }
  // Any other timer id is taken as the hover timer.
  POINT cursor{};
  GetCursorPos(&cursor);
  if (!hovering_ || CursorOverIcon(cursor)) return Event::None;
  hovering_ = false;
  KillTimer(owner_, kHoverTimer);
  return hoverReports_ ? Event::MouseExit : Event::None;
}

void TrayIcon::ShowMenu(HMENU menu) {
  POINT cursor{};
  GetCursorPos(&cursor);
  // Without the foreground the menu would not close when clicked away.
  SetForegroundWindow(owner_);
  UINT align = GetSystemMetrics(SM_MENUDROPALIGNMENT) ? TPM_RIGHTALIGN : TPM_LEFTALIGN;
  TrackPopupMenuEx(menu, align | TPM_RIGHTBUTTON | TPM_BOTTOMALIGN, cursor.x, cursor.y, owner_,
                   nullptr);
  // Posting a message once the menu returns follows the notification-area menu pattern, so the
  // menu behaves normally the next time it opens.
  PostMessageW(owner_, WM_NULL, 0, 0);
}

}  // namespace tallyra::ui::win32
