#pragma once
// The window's layout is written for 96 dots per inch; at other settings
// (150 %, 200 %) sizes are scaled by the screen's DPI, as the program
// declares itself DPI aware and Windows does not stretch it.

#include <windows.h>

namespace tallyra::win32 {

inline constexpr int kLayoutDpi = 96;

int ScreenDpi();
inline int Scaled(int pixels, int dpi) { return MulDiv(pixels, dpi, kLayoutDpi); }
inline int Unscaled(int pixels, int dpi) { return MulDiv(pixels, kLayoutDpi, dpi); }

// Moves and sizes `window` within its parent, and everything inside it,
// from `fromDpi` to `toDpi`; list view columns too.
void ScaleWindowTree(HWND window, int fromDpi, int toDpi);
// The same for everything inside `window`, which itself stays.
void ScaleChildren(HWND window, int fromDpi, int toDpi);

// Gives every window inside `parent` that shows `oldFont` the font `newFont`.
void ReplaceFont(HWND parent, HFONT oldFont, HFONT newFont);

}  // namespace tallyra::win32
