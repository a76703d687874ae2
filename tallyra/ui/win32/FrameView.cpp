/*
 * Maps the logic's window, meter and skin calls onto the frame and onto its tooltip control,
 * pages, status bar and tray icon. The network views, dial panel and skin switcher are attached
 * after construction; until then, the calls that need them do nothing.
 */
#include "tallyra/ui/win32/FrameView.h"

#include <commctrl.h>

#include "common/win32/Wide.h"

namespace tallyra::ui::win32 {

using tallyra::win32::ToWide;

void FrameView::SetCaption(std::string_view text) {
  SetWindowTextW(parts_.frame, ToWide(text).c_str());
}

void FrameView::SetTrayHint(std::string_view text) { parts_.tray.SetHint(ToWide(text)); }

bool FrameView::RegisterHotKey() {
  // Hot key id 0 is the one MainWindow's WM_HOTKEY case checks. The call returns false when Alt+F1
  // cannot be registered, for example when another program already holds it.
  return ::RegisterHotKey(parts_.frame, 0, MOD_ALT, VK_F1) != FALSE;
}

void FrameView::UnregisterHotKey() { ::UnregisterHotKey(parts_.frame, 0); }

void FrameView::ShowPage(int index) { parts_.pages.Show(index); }

void FrameView::SetHintPause(int milliseconds) {
  SendMessageW(parts_.hints, TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM(milliseconds, 0));
}

void FrameView::SetControlVisible(core::Control control, bool visible) {
  // This is checked before the dial panel test, so the copy button still follows the call when no
  // dial panel is attached.
  if (control == core::Control::CopyIpButton && networkViews_)
    networkViews_->SetCopyAddressButtonVisible(visible);
  if (!dialPanel_) return;
  if (control == core::Control::ViewConnectionsButton) dialPanel_->ShowViewButton(visible);
  if (control == core::Control::NetworkConnectionsButton) dialPanel_->ShowConnectButton(visible);
}

void FrameView::SetAlwaysOnTop(bool onTop) {
  SetWindowPos(parts_.frame, onTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE);
}

void FrameView::ShowMainWindow() {
  ShowWindow(parts_.frame, SW_SHOWNORMAL);
  SetForegroundWindow(parts_.frame);
}

void FrameView::HideMainWindow() { ShowWindow(parts_.frame, SW_HIDE); }

void FrameView::MinimizeAndRestoreApplication() {
  if (!IsWindowVisible(parts_.frame)) return;
  ShowWindow(parts_.frame, SW_MINIMIZE);
  ShowWindow(parts_.frame, SW_RESTORE);
}

// The message is posted, so closing goes through HandleMessage's WM_CLOSE and the logic's
// confirmation rather than destroying the window here.
void FrameView::CloseMainWindow() { PostMessageW(parts_.frame, WM_CLOSE, 0, 0); }

void FrameView::TerminateApplication() { PostQuitMessage(0); }

void FrameView::SetProgressRange(int minimum, int maximum) {
  parts_.status.SetGaugeRange(minimum, maximum);
}

void FrameView::SetProgressPosition(int position) { parts_.status.SetGaugePosition(position); }

void FrameView::SetTickEnabled(bool enabled) {
  // The timer fires once a second, and MainWindow's WM_TIMER case turns each tick into
  // OnMeterTick. Setting it again with the same id replaces the timer, so ticks do not double.
  if (enabled)
    SetTimer(parts_.frame, kTickTimer, 1000, nullptr);
  else
    KillTimer(parts_.frame, kTickTimer);
}

void FrameView::ApplySkin(core::SkinKind kind, std::string_view path) {
  if (skins_) skins_->ApplySkin(kind, path);
}

}  // namespace tallyra::ui::win32
