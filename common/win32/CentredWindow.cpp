/*
 * Grows the client size to the outer frame size for the window's styles, then centres that frame
 * on the primary screen; a 416-pixel-wide frame on a 1920-pixel screen goes to left 752.
 */
#include "common/win32/CentredWindow.h"

namespace tallyra::win32 {

void CentreOnScreen(HWND window, int width, int height, HWND insertAfter) {
  RECT frame{0, 0, width, height};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
  const int outerWidth = frame.right - frame.left;
  const int outerHeight = frame.bottom - frame.top;
  SetWindowPos(window, insertAfter, (GetSystemMetrics(SM_CXSCREEN) - outerWidth) / 2,
               (GetSystemMetrics(SM_CYSCREEN) - outerHeight) / 2, outerWidth, outerHeight,
               insertAfter ? 0 : SWP_NOZORDER);
}

}  // namespace tallyra::win32
