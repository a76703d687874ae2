#pragma once

#include <windows.h>

namespace tallyra::tasks::win32 {

// Shows `window` and pumps messages, with `owner` disabled, until `done` is
// set or the window is gone; then gives the owner its input back.
void RunModal(HWND window, HWND owner, const bool& done);

// Puts `window` in the middle of the desktop's work area.
void CentreOnDesktop(HWND window);

}  // namespace tallyra::tasks::win32
