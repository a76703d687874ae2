/*
 * Scales a window and all its descendants from 96-DPI layout to the screen's DPI. Each window is
 * moved and sized in its parent's client coordinates, and list view column widths are scaled too.
 * Under a DPI of 96 the call does nothing.
 */
#include "tallyra/ui/win32/DpiScale.h"

#include <commctrl.h>

#include <string_view>
#include <vector>

namespace tallyra::ui::win32 {
namespace {

std::vector<HWND> DirectChildren(HWND parent) {
  std::vector<HWND> children;
  // The child list is collected before any window is moved.
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    children.push_back(child);
  return children;
}

void ScaleColumns(HWND list, int dpi) {
  HWND header = ListView_GetHeader(list);
  // A list view without a header has no columns to scale.
  const int columns = header ? Header_GetItemCount(header) : 0;
  for (int column = 0; column < columns; ++column)
    ListView_SetColumnWidth(list, column, Scaled(ListView_GetColumnWidth(list, column), dpi));
}

}  // namespace

int ScreenDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  // A DPI of 0 or less falls back to 96, so no later MulDiv divides by it.
  return dpi > 0 ? dpi : 96;
}

void ScaleWindowTree(HWND window, int dpi) {
  if (dpi == 96) return;
  // The children first: their positions are relative to this window.
  for (HWND child : DirectChildren(window)) ScaleWindowTree(child, dpi);
  RECT box{};
  GetWindowRect(window, &box);
  // Converts the screen rectangle to the parent's client coordinates. For a window without a
  // parent, GetParent returns null and the rectangle stays in screen coordinates.
  MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&box), 2);
  // At 144 DPI, a 100 × 20 control at (10, 10) becomes 150 × 30 at (15, 15).
  SetWindowPos(window, nullptr, Scaled(box.left, dpi), Scaled(box.top, dpi),
               Scaled(box.right - box.left, dpi), Scaled(box.bottom - box.top, dpi),
               SWP_NOZORDER | SWP_NOACTIVATE);
  wchar_t name[32] = {};
  GetClassNameW(window, name, 32);
  // Column widths are scaled only for windows whose class name equals the list view class.
  if (std::wstring_view(name) == WC_LISTVIEWW) ScaleColumns(window, dpi);
}

}  // namespace tallyra::ui::win32
