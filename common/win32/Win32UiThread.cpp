#include "common/win32/Win32UiThread.h"

namespace tallyra::win32 {
namespace {

constexpr UINT kRunPending = WM_APP + 0x4F1;
constexpr wchar_t kClassName[] = L"TallyraUiHandOff";

void RegisterClassOnce() {
  static const ATOM atom = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kClassName;
    return RegisterClassExW(&wc);
  }();
  (void)atom;
}

}  // namespace

Win32UiThread::Win32UiThread()
    : HandOffQueue([this] { PostMessageW(window_, kRunPending, 0, 0); }) {
  RegisterClassOnce();
  window_ = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProc));
}

Win32UiThread::~Win32UiThread() {
  SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DefWindowProcW));
  DestroyWindow(window_);
}

LRESULT CALLBACK Win32UiThread::WindowProc(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
  if (message == kRunPending) {
    auto* self = reinterpret_cast<Win32UiThread*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self) self->RunPending();  // RunPending keeps exceptions for the waiting worker
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace tallyra::win32
