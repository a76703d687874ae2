// ShowMainWindow.exe: waits for Tallyra's main window, shows it the way
// Alt+F1 does and prints its frame as "<width>x<height>+<x>+<y>". Exits 1
// when there is no such window or it stays hidden for a minute.
#include <windows.h>

#include <cstdio>
#include <string>

#include "common/Names.h"

namespace {

template <typename Condition>
bool WaitUntil(Condition condition) {
  for (int i = 0; i < 600; ++i) {
    if (condition()) return true;
    Sleep(100);
  }
  return false;
}

}  // namespace

int wmain() {
  constexpr std::string_view kClass = tallyra::names::kMainWindowClass;
  const std::wstring className(kClass.begin(), kClass.end());
  HWND window = nullptr;
  if (!WaitUntil([&] { return (window = FindWindowW(className.c_str(), nullptr)) != nullptr; }))
    return 1;
  // Posted, as the hot key arrives: handled once the window's start-up has run.
  PostMessageW(window, WM_HOTKEY, 0, MAKELPARAM(MOD_ALT, VK_F1));
  if (!WaitUntil([&] { return IsWindowVisible(window) != FALSE; })) return 1;
  RedrawWindow(window, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  RECT frame{};
  GetWindowRect(window, &frame);
  std::printf("%ldx%ld+%ld+%ld\n", frame.right - frame.left, frame.bottom - frame.top, frame.left,
              frame.top);
  return 0;
}
