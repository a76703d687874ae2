#pragma once
// The window's layout is written for 96 dots per inch; at other settings
// (150 %, 200 %) sizes are scaled by the screen's DPI, as the program
// declares itself DPI aware and Windows does not stretch it.

#include <windows.h>

namespace tallyra::ui::win32 {

int ScreenDpi();
inline int Scaled(int pixels, int dpi) { return MulDiv(pixels, dpi, 96); }
inline int Unscaled(int pixels, int dpi) { return MulDiv(pixels, 96, dpi); }

// Moves and sizes `window` within its parent, and everything inside it,
// from 96 DPI to `dpi`; list view columns too.
void ScaleWindowTree(HWND window, int dpi);

}  // namespace tallyra::ui::win32
