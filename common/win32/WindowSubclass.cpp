#include "common/win32/WindowSubclass.h"

#include <unordered_map>

namespace tallyra::win32 {
namespace {

struct Subclass {
  WNDPROC original = nullptr;
  SubclassHandler handler = nullptr;  // null once removed while another proc sat above ours
  void* context = nullptr;
};

std::unordered_map<HWND, Subclass>& Table() {
  thread_local std::unordered_map<HWND, Subclass> table;
  return table;
}

LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

bool OursOnTop(HWND window) {
  return reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC)) == &SubclassProc;
}

LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto found = Table().find(window);
  if (found == Table().end()) return DefWindowProcW(window, message, wParam, lParam);
  const Subclass subclass = found->second;  // the handler may remove it
  if (subclass.handler) {
    bool handled = false;
    const LRESULT result =
        subclass.handler(subclass.context, window, message, wParam, lParam, handled);
    if (handled) return result;
  }
  if (message == WM_NCDESTROY) {
    if (OursOnTop(window))
      SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(subclass.original));
    Table().erase(window);
  }
  return CallWindowProcW(subclass.original, window, message, wParam, lParam);
}

}  // namespace

bool AddSubclass(HWND window, SubclassHandler handler, void* context) {
  // The table is the calling thread's; the window's messages run on its own.
  if (GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId()) return false;
  if (Table().contains(window)) return false;
  SetLastError(ERROR_SUCCESS);
  const LONG_PTR previous =
      SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassProc));
  if (!previous && GetLastError() != ERROR_SUCCESS) return false;
  Table()[window] = Subclass{reinterpret_cast<WNDPROC>(previous), handler, context};
  return true;
}

void RemoveSubclass(HWND window) {
  auto found = Table().find(window);
  if (found == Table().end()) return;
  if (OursOnTop(window)) {
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(found->second.original));
    Table().erase(found);
  } else {
    // A procedure put in front of ours later still calls ours: keep passing
    // messages on until the window goes.
    found->second.handler = nullptr;
  }
}

LRESULT CallOriginalProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto found = Table().find(window);
  if (found == Table().end()) return DefWindowProcW(window, message, wParam, lParam);
  return CallWindowProcW(found->second.original, window, message, wParam, lParam);
}

}  // namespace tallyra::win32
