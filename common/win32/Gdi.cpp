/*
 * A negative height asks for character height in pixels, computed as points times dpi over 72: 9
 * points at 96 DPI gives -12. A dpi of zero or less reads the screen's value.
 */
#include "common/win32/Gdi.h"

namespace tallyra::win32 {

UniqueFont MakeFont(const wchar_t* face, int points, bool bold, int dpi) {
  if (dpi <= 0) {
    HDC screen = GetDC(nullptr);
    dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
  }
  int height = -MulDiv(points, dpi, 72);
  return UniqueFont(CreateFontW(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                                GB2312_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face));
}

}  // namespace tallyra::win32
