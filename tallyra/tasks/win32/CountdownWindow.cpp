/*
 * Builds the topmost confirmation window that a Countdown drives; the window serves as both its
 * view and its once-a-second timer. Win32CountdownPrompt::Run creates the window and the
 * Countdown, starts the countdown, then blocks in RunModal until Close sets done_. Button clicks
 * and closing the frame reach the Countdown only while countdown_ is set during RunModal. The
 * timer callback is kept in onSecond_ from Start until Stop.
 */
#include "tallyra/tasks/win32/CountdownWindow.h"

#include <commctrl.h>

#include "common/win32/DpiScale.h"
#include "common/win32/Wide.h"
#include "tallyra/tasks/win32/Controls.h"
#include "tallyra/tasks/win32/ModalLoop.h"

namespace tallyra::tasks::win32 {
namespace {

using tallyra::win32::ToWide;

constexpr UINT_PTR kSecondTimer = 1;
constexpr int kWidth = 330;
constexpr int kHeight = 190;

}  // namespace

CountdownWindow::CountdownWindow(HWND owner, HFONT font) : owner_(owner) {
  const DWORD style = WS_POPUP | WS_CAPTION | WS_DLGFRAME;
  // Laid out for 96 DPI, shown at the screen's.
  const int dpi = tallyra::win32::ScreenDpi();
  // The client size is scaled to the screen DPI first, then AdjustWindowRectEx grows it to the
  // outer frame size that Create needs.
  RECT frame{0, 0, tallyra::win32::Scaled(kWidth, dpi), tallyra::win32::Scaled(kHeight, dpi)};
  AdjustWindowRectEx(&frame, style, FALSE, WS_EX_DLGMODALFRAME | WS_EX_TOPMOST);
  Create(kCountdownClass, {.exStyle = WS_EX_DLGMODALFRAME | WS_EX_TOPMOST | WS_EX_CONTROLPARENT,
                           .style = style,
                           .box = {0, 0, frame.right - frame.left, frame.bottom - frame.top},
                           .parent = owner});
  // Children are placed in 96-DPI units and moved by ScaleChildren below, so these rectangles use
  // the unscaled kWidth and kHeight.
  notice_ = MakeControl(Handle(), WC_STATICW, "", 0, 0, RECT{12, 10, kWidth - 12, 28}, font);
  gauge_ = MakeControl(Handle(), PROGRESS_CLASSW, "", PBS_SMOOTH, 0, RECT{12, 32, kWidth - 12, 50},
                       font);
  SendMessageW(gauge_, PBM_SETRANGE32, 0, kCountdownSeconds);
  description_ =
      MakeControl(Handle(), WC_STATICW, "", 0, 0, RECT{12, 58, kWidth - 12, kHeight - 44}, font);
  MakeControl(Handle(), WC_BUTTONW, "确定(&O)", WS_TABSTOP | BS_DEFPUSHBUTTON, IDOK,
              RECT{kWidth - 176, kHeight - 34, kWidth - 96, kHeight - 10}, font);
  MakeControl(Handle(), WC_BUTTONW, "取消(&C)", WS_TABSTOP, IDCANCEL,
              RECT{kWidth - 88, kHeight - 34, kWidth - 12, kHeight - 10}, font);
  tallyra::win32::ScaleChildren(Handle(), tallyra::win32::kLayoutDpi, dpi);
  CentreOnDesktop(Handle());
}

// Kills the timer and drops the callback before the base Window's destructor runs.
CountdownWindow::~CountdownWindow() { Stop(); }

void CountdownWindow::RunModal(Countdown& countdown) {
  countdown_ = &countdown;
  win32::RunModal(Handle(), owner_, done_);
  countdown_ = nullptr;
}

void CountdownWindow::SetCaption(std::string_view caption) {
  SetWindowTextW(Handle(), ToWide(caption).c_str());
}
void CountdownWindow::SetNotice(std::string_view notice) {
  SetWindowTextW(notice_, ToWide(notice).c_str());
}
void CountdownWindow::SetDescription(std::string_view description) {
  SetWindowTextW(description_, ToWide(description).c_str());
}
void CountdownWindow::SetProgress(int seconds) { SendMessageW(gauge_, PBM_SETPOS, seconds, 0); }

void CountdownWindow::BringProgramToFront() {
  if (owner_ && IsIconic(owner_)) ShowWindow(owner_, SW_RESTORE);
  SetForegroundWindow(Handle());
  SetActiveWindow(Handle());
}

void CountdownWindow::Close() {
  // Only ends the modal loop at its next check; the window is hidden, not destroyed, and lives on
  // until the CountdownWindow object does.
  done_ = true;
  ShowWindow(Handle(), SW_HIDE);
}

void CountdownWindow::Start(std::function<void()> onSecond) {
  onSecond_ = std::move(onSecond);
  SetTimer(Handle(), kSecondTimer, 1000, nullptr);
}

void CountdownWindow::Stop() {
  if (Handle()) KillTimer(Handle(), kSecondTimer);
  onSecond_ = nullptr;
}

LRESULT CountdownWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER:
      if (wParam == kSecondTimer && onSecond_) {
        // A copy is called because the tick may call Stop, which resets onSecond_ while it is
        // still running.
        auto tick = onSecond_;  // the tick may stop the timer
        tick();
      }
      return 0;
    case WM_COMMAND:
      if (!countdown_) break;
      if (LOWORD(wParam) == IDOK) countdown_->Confirm();
      if (LOWORD(wParam) == IDCANCEL) countdown_->Cancel();
      return 0;
    case WM_CLOSE:
      // Returning 0 without Default keeps the window open; closing from the frame counts as a
      // cancel.
      if (countdown_) countdown_->Cancel();
      return 0;
  }
  return Default(message, wParam, lParam);
}

CountdownResult Win32CountdownPrompt::Run(MachineAction action, const std::string& description) {
  CountdownWindow window(owner_, font_);
  Countdown countdown(window, window, machine_, action, description);
  countdown.Start();
  window.RunModal(countdown);
  // Once RunModal returns, the Countdown holds the outcome and any failure text.
  return {countdown.Confirmed(), countdown.Failure()};
}

}  // namespace tallyra::tasks::win32
