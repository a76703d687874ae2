/*
 * Ties each Window object to its window handle through one window procedure. Create registers the
 * class and passes this as the creation parameter. Procedure stores the object at WM_NCCREATE,
 * forwards messages to HandleMessage and unlinks the object at WM_NCDESTROY. Destroy unlinks the
 * object before calling DestroyWindow.
 */
#include "common/win32/Window.h"

#include <utility>

namespace tallyra::win32 {

Window::~Window() { Destroy(); }

HWND Window::Create(const wchar_t* className, const WindowPlace& place,
                    const WindowClassLook& look) {
  RegisterWindowClass(className, &Window::Procedure, look);
  const RECT& box = place.box;
  CreateWindowExW(place.exStyle, className, place.title, place.style, box.left, box.top,
                  box.right - box.left, box.bottom - box.top, place.parent, place.menu,
                  GetModuleHandleW(nullptr), this);
  // Null when the window never reached WM_NCCREATE or was destroyed again while being created.
  return window_;
}

void Window::Destroy() {
  if (!window_) return;
  HWND window = std::exchange(window_, nullptr);
  // With the user data cleared first, the messages from DestroyWindow go to the default procedure.
  SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  DestroyWindow(window);
}

void Window::OnError(const std::exception*) noexcept {}

LRESULT Window::Default(UINT message, WPARAM wParam, LPARAM lParam) const {
  return DefWindowProcW(window_, message, wParam, lParam);
}

LRESULT CALLBACK Window::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  // Messages before WM_NCCREATE, and those after unlinking, find no object and get the default
  // handling.
  if (!self) return DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    self->window_ = nullptr;
    return DefWindowProcW(window, message, wParam, lParam);
  }
  try {
    return self->HandleMessage(message, wParam, lParam);
  } catch (const std::exception& error) {
    self->OnError(&error);
  } catch (...) {
    self->OnError(nullptr);
  }
  // A paint that failed is not asked for again and again.
  if (message == WM_PAINT) ValidateRect(window, nullptr);
  return 0;
}

}  // namespace tallyra::win32
