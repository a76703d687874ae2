#pragma once

#include <windows.h>

namespace tallyra::win32 {

struct WindowClassLook {
  HCURSOR cursor = nullptr;  // the arrow when null
  HBRUSH background = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  HICON icon = nullptr;  // none when null
  HICON smallIcon = nullptr;
};

// Registers the window class `name` of this module the first time it is
// asked for; later calls find it registered and change nothing.
void RegisterWindowClass(const wchar_t* name, WNDPROC proc, const WindowClassLook& look = {});

}  // namespace tallyra::win32
