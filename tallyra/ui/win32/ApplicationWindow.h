#pragma once
// The application's own hidden window: it owns the main window and carries
// the application title. Being a tool window, it keeps the program off the
// taskbar.

#include <windows.h>

#include <string_view>

#include "common/win32/Handles.h"

namespace tallyra::ui::win32 {

class ApplicationWindow {
 public:
  explicit ApplicationWindow(HINSTANCE instance);
  HWND Handle() const { return window_.get(); }
  void SetTitle(std::string_view title);

 private:
  tallyra::win32::UniqueWindow window_;
};

}  // namespace tallyra::ui::win32
