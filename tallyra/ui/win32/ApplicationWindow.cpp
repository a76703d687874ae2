/*
 * Creates a hidden popup window with a plain DefWindowProcW class that serves as the owner and
 * title carrier. Its extended style is then switched to a tool window.
 */
#include "tallyra/ui/win32/ApplicationWindow.h"

#include "common/win32/Wide.h"
#include "common/win32/WindowClass.h"

namespace tallyra::ui::win32 {

ApplicationWindow::ApplicationWindow(HINSTANCE instance) {
  constexpr wchar_t kClass[] = L"TallyraApplication";
  // No background brush is given, so the window never paints one.
  tallyra::win32::RegisterWindowClass(kClass, DefWindowProcW, {.background = nullptr});
  window_.reset(CreateWindowExW(0, kClass, L"", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                                0, 0, 0, 0, nullptr, nullptr, instance, nullptr));
  LONG_PTR old = GetWindowLongPtrW(window_.get(), GWL_EXSTYLE);
  // WS_EX_TOOLWINDOW is ORed into the existing extended style, so styles already set are kept.
  SetWindowLongPtrW(window_.get(), GWL_EXSTYLE, old | WS_EX_TOOLWINDOW);
}

void ApplicationWindow::SetTitle(std::string_view title) {
  SetWindowTextW(window_.get(), tallyra::win32::ToWide(title).c_str());
}

}  // namespace tallyra::ui::win32
