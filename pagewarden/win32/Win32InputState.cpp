/*
 * Answers the guard's questions about live input: the window class under the mouse pointer, and
 * the asynchronous state of the left button or the Shift key.
 */
#include "pagewarden/win32/Win32InputState.h"

#include <windows.h>

namespace tallyra::pagewarden::win32 {

std::string Win32InputState::ClassNameUnderCursor() {
  POINT cursor{};
  if (!GetCursorPos(&cursor)) return {};
  HWND window = WindowFromPoint(cursor);
  if (!window) return {};
  char name[256] = {};
  int length = GetClassNameA(window, name, sizeof name);
  return std::string(name, length > 0 ? static_cast<std::size_t>(length) : 0);
}

short Win32InputState::AsyncKeyState(Key key) {
  // Any key other than LeftButton is read as Shift.
  return GetAsyncKeyState(key == Key::LeftButton ? VK_LBUTTON : VK_SHIFT);
}

}  // namespace tallyra::pagewarden::win32
