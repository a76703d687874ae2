#pragma once

#include <windows.h>

namespace tallyra::win32 {

// Sizes `window` to a client area of `width` x `height` for its styles and
// centres it on the screen. `insertAfter` as SetWindowPos takes it; null
// keeps the window's place in the Z order.
void CentreOnScreen(HWND window, int width, int height, HWND insertAfter = nullptr);

}  // namespace tallyra::win32
