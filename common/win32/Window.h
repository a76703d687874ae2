#pragma once
// The one way our windows meet their window procedure: the object is kept
// in the window (GWLP_USERDATA) from WM_NCCREATE to WM_NCDESTROY, the class
// is registered the first time a window of it is made, and nothing a
// handler throws crosses the procedure.

#include <windows.h>

#include <exception>

#include "common/win32/WindowClass.h"

namespace tallyra::win32 {

// How CreateWindowExW places a window; `box` is in the parent's client
// coordinates for a child. `menu` is a child's identifier.
struct WindowPlace {
  DWORD exStyle = 0;
  const wchar_t* title = L"";
  DWORD style = 0;
  RECT box{};
  HWND parent = nullptr;
  HMENU menu = nullptr;
};

class Window {
 public:
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Null before Create and once the window is destroyed.
  HWND Handle() const { return window_; }

 protected:
  Window() = default;
  // Destroy, when the window is still there.
  virtual ~Window();

  // Makes the window of class `className` (registered with `look` the first
  // time); this object takes its messages from WM_NCCREATE on. Null when it
  // could not be made (GetLastError tells why).
  HWND Create(const wchar_t* className, const WindowPlace& place, const WindowClassLook& look = {});
  // Lets go of the window and destroys it: its last messages get the
  // default handling, as what they would reach may be gone already.
  void Destroy();

  // A message of this window: what it does not handle goes to Default.
  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
  // What a handler threw, null when it was no exception; the message then
  // answers 0 (a WM_PAINT with the window validated). By default nothing
  // more is done.
  virtual void OnError(const std::exception* error) noexcept;
  LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam) const;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  HWND window_ = nullptr;
};

}  // namespace tallyra::win32
