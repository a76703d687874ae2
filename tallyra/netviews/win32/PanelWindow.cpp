/*
 * Ties a registered window class to a C++ object. CreatePanel passes this as the creation
 * parameter, and the window procedure stores it in the window's user data on WM_NCCREATE. Every
 * later message goes to the object's OnMessage. The destructor detaches the object before
 * destroying the window. MakeChild creates the standard controls that the panels place inside.
 */
#include "tallyra/netviews/win32/PanelWindow.h"

#include "common/win32/WindowClass.h"

namespace tallyra::netviews::win32 {
namespace {

constexpr wchar_t kPanelClass[] = L"TallyraViewPanel";

}  // namespace

PanelWindow::~PanelWindow() {
  if (window_) {
    // Clearing the user data first sends messages raised during DestroyWindow to DefWindowProc,
    // not to an object whose derived part is already gone.
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
}

void PanelWindow::CreatePanel(HWND parent, RECT area) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  tallyra::win32::RegisterWindowClass(kPanelClass, Procedure);
  window_ = CreateWindowExW(
      WS_EX_CONTROLPARENT, kPanelClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, area.left,
      area.top, area.right - area.left, area.bottom - area.top, parent, nullptr, instance, this);
}

LRESULT CALLBACK PanelWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    // Messages that arrive before WM_NCCREATE find no pointer and get the default handling.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* panel = reinterpret_cast<PanelWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (panel) {
    try {
      LRESULT result = 0;
      // A false answer, or an exception caught below, falls through to DefWindowProc.
      if (panel->OnMessage(message, wParam, lParam, result)) return result;
    } catch (...) {
      // Nothing crosses the window procedure; the message gets the default handling.
    }
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

HWND MakeChild(HWND parent, const wchar_t* className, const wchar_t* text, DWORD style, RECT box,
               HFONT font, UINT id, DWORD exStyle) {
  HWND child = CreateWindowExW(exStyle, className, text, WS_CHILD | WS_VISIBLE | style, box.left,
                               box.top, box.right - box.left, box.bottom - box.top, parent,
                               reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                               GetModuleHandleW(nullptr), nullptr);
  // FALSE in lParam sets the font without asking the control to redraw right away.
  if (child && font) SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return child;
}

}  // namespace tallyra::netviews::win32
