#pragma once

#include <windows.h>

#include "pagewarden/GuardPorts.h"

namespace tallyra::pagewarden::win32 {

// Guard notices as WM_COPYDATA to the main window found at attach.
class Win32GuardOutlet : public GuardOutlet {
 public:
  explicit Win32GuardOutlet(HWND mainWindow) : mainWindow_(mainWindow) {}
  void SendNotice(std::string_view ansiText) override;
  void Beep() override;

 private:
  HWND mainWindow_;
};

// The main program's window, or null when it is not running.
[[nodiscard]] HWND FindMainWindow();

}  // namespace tallyra::pagewarden::win32
