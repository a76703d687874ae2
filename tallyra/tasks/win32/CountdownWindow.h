#pragma once
// The confirmation window of a shutdown, restart or hang-up: always on top,
// in the middle of the desktop, a fixed frame without window buttons, shown
// modally over the main window while its countdown runs.

#include <windows.h>

#include <functional>

#include "common/win32/Window.h"
#include "tallyra/tasks/Countdown.h"
#include "tallyra/tasks/TaskRunner.h"

namespace tallyra::tasks::win32 {

inline constexpr wchar_t kCountdownClass[] = L"TallyraCountdown";

class CountdownWindow final : public tallyra::win32::Window,
                              public CountdownView,
                              public SecondTimer {
 public:
  CountdownWindow(HWND owner, HFONT font);
  ~CountdownWindow() override;

  // Its buttons and timer go to `countdown`; returns once it closed.
  void RunModal(Countdown& countdown);

  void SetCaption(std::string_view caption) override;
  void SetNotice(std::string_view notice) override;
  void SetDescription(std::string_view description) override;
  void SetProgress(int seconds) override;
  void BringProgramToFront() override;
  void Close() override;

  void Start(std::function<void()> onSecond) override;
  void Stop() override;

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  HWND owner_;
  HWND notice_ = nullptr;
  HWND gauge_ = nullptr;
  HWND description_ = nullptr;
  Countdown* countdown_ = nullptr;
  std::function<void()> onSecond_;
  bool done_ = false;
};

// Runs a Countdown in a CountdownWindow owned by the main window.
class Win32CountdownPrompt final : public CountdownPrompt {
 public:
  Win32CountdownPrompt(HWND owner, HFONT font, MachinePorts machine)
      : owner_(owner), font_(font), machine_(machine) {}
  CountdownResult Run(MachineAction action, const std::string& description) override;

 private:
  HWND owner_;
  HFONT font_;
  MachinePorts machine_;
};

}  // namespace tallyra::tasks::win32
