#include "tallyra/tasks/win32/CountdownWindow.h"

#include <commctrl.h>

#include "common/win32/DpiScale.h"
#include "common/win32/Wide.h"
#include "common/win32/WindowClass.h"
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
  tallyra::win32::RegisterWindowClass(kCountdownClass, Proc);
  const DWORD style = WS_POPUP | WS_CAPTION | WS_DLGFRAME;
  // Laid out for 96 DPI, shown at the screen's.
  const int dpi = tallyra::win32::ScreenDpi();
  RECT frame{0, 0, tallyra::win32::Scaled(kWidth, dpi), tallyra::win32::Scaled(kHeight, dpi)};
  AdjustWindowRectEx(&frame, style, FALSE, WS_EX_DLGMODALFRAME | WS_EX_TOPMOST);
  window_ =
      CreateWindowExW(WS_EX_DLGMODALFRAME | WS_EX_TOPMOST | WS_EX_CONTROLPARENT, kCountdownClass,
                      L"", style, 0, 0, frame.right - frame.left, frame.bottom - frame.top, owner,
                      nullptr, GetModuleHandleW(nullptr), this);
  notice_ = MakeControl(window_, WC_STATICW, "", 0, 0, RECT{12, 10, kWidth - 12, 28}, font);
  gauge_ =
      MakeControl(window_, PROGRESS_CLASSW, "", PBS_SMOOTH, 0, RECT{12, 32, kWidth - 12, 50}, font);
  SendMessageW(gauge_, PBM_SETRANGE32, 0, kCountdownSeconds);
  description_ =
      MakeControl(window_, WC_STATICW, "", 0, 0, RECT{12, 58, kWidth - 12, kHeight - 44}, font);
  MakeControl(window_, WC_BUTTONW, "确定(&O)", WS_TABSTOP | BS_DEFPUSHBUTTON, IDOK,
              RECT{kWidth - 176, kHeight - 34, kWidth - 96, kHeight - 10}, font);
  MakeControl(window_, WC_BUTTONW, "取消(&C)", WS_TABSTOP, IDCANCEL,
              RECT{kWidth - 88, kHeight - 34, kWidth - 12, kHeight - 10}, font);
  tallyra::win32::ScaleChildren(window_, tallyra::win32::kLayoutDpi, dpi);
  CentreOnDesktop(window_);
}

CountdownWindow::~CountdownWindow() {
  Stop();
  if (window_) DestroyWindow(window_);
}

void CountdownWindow::RunModal(Countdown& countdown) {
  countdown_ = &countdown;
  win32::RunModal(window_, owner_, done_);
  countdown_ = nullptr;
}

void CountdownWindow::SetCaption(std::string_view caption) {
  SetWindowTextW(window_, ToWide(caption).c_str());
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
  SetForegroundWindow(window_);
  SetActiveWindow(window_);
}

void CountdownWindow::Close() {
  done_ = true;
  ShowWindow(window_, SW_HIDE);
}

void CountdownWindow::Start(std::function<void()> onSecond) {
  onSecond_ = std::move(onSecond);
  SetTimer(window_, kSecondTimer, 1000, nullptr);
}

void CountdownWindow::Stop() {
  if (window_) KillTimer(window_, kSecondTimer);
  onSecond_ = nullptr;
}

LRESULT CALLBACK CountdownWindow::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<CountdownWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self || self->window_ != window) return DefWindowProcW(window, message, wParam, lParam);
  try {
    return self->Handle(message, wParam, lParam);
  } catch (...) {
    return 0;
  }
}

LRESULT CountdownWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER:
      if (wParam == kSecondTimer && onSecond_) {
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
      if (countdown_) countdown_->Cancel();
      return 0;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

CountdownResult Win32CountdownPrompt::Run(MachineAction action, const std::string& description) {
  CountdownWindow window(owner_, font_);
  Countdown countdown(window, window, machine_, action, description);
  countdown.Start();
  window.RunModal(countdown);
  return {countdown.Confirmed(), countdown.Failure()};
}

}  // namespace tallyra::tasks::win32
