/*
 * Queues warning texts and shows them one at a time from a hidden message-only window. Each box
 * opens when the message loop reaches a posted message, not inside the caller. A text that is
 * already waiting or open is dropped.
 */
#include "tallyra/ui/win32/LaterWarnings.h"

#include <algorithm>

namespace tallyra::ui::win32 {
namespace {

constexpr UINT kShowWaiting = WM_APP + 0x5A1;
constexpr wchar_t kClassName[] = L"TallyraLaterWarnings";

void RegisterClassOnce() {
  // The static initialiser registers the class once per process, however many of these objects are
  // built.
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

LaterWarnings::LaterWarnings(std::function<void(const std::string&)> show)
    : show_(std::move(show)) {
  RegisterClassOnce();
  window_ = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
  // The user data is set before Proc replaces the class's DefWindowProcW, so Proc finds this
  // object from the first message it handles.
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc));
}

LaterWarnings::~LaterWarnings() {
  // The user data is cleared first, so a message still handled while the window is destroyed finds
  // no object.
  SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
  DestroyWindow(window_);
}

void LaterWarnings::Show(std::string_view text) {
  if (text == open_ || std::find(waiting_.begin(), waiting_.end(), text) != waiting_.end()) return;
  waiting_.emplace_back(text);
  PostMessageW(window_, kShowWaiting, 0, 0);
}

void LaterWarnings::ShowWaiting() {
  // One box at a time; the next comes when this one is closed.
  if (waiting_.empty() || !open_.empty()) return;
  open_ = std::move(waiting_.front());
  waiting_.pop_front();
  show_(open_);
  open_.clear();
  // A request posted while the box was open found open_ set and returned, so the next request is
  // posted again here.
  if (!waiting_.empty()) PostMessageW(window_, kShowWaiting, 0, 0);
}

LRESULT CALLBACK LaterWarnings::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kShowWaiting) {
    auto* self = reinterpret_cast<LaterWarnings*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    try {
      if (self) self->ShowWaiting();
    } catch (...) {
      // If show_ throws, clearing open_ keeps later requests from being refused as if a box were
      // still open.
      if (self) self->open_.clear();
    }
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace tallyra::ui::win32
