/*
 * Registers a window class for the current module, taking its icons, cursor and background from
 * `look`.
 */
#include "common/win32/WindowClass.h"

namespace tallyra::win32 {

void RegisterWindowClass(const wchar_t* name, WNDPROC proc, const WindowClassLook& look) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  // A class already registered under this name keeps its settings, and `look` is ignored.
  if (GetClassInfoExW(instance, name, &wc)) return;
  wc.lpfnWndProc = proc;
  wc.hInstance = instance;
  wc.hIcon = look.icon;
  wc.hIconSm = look.smallIcon;
  wc.hCursor = look.cursor ? look.cursor : LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = look.background;
  wc.lpszClassName = name;
  RegisterClassExW(&wc);
}

}  // namespace tallyra::win32
