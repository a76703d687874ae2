/*
 * Rescales a window layout between DPI settings by walking the window tree bottom-up. Each
 * window's rectangle, relative to its parent, is multiplied by toDpi/fromDpi with MulDiv, and list
 * view columns follow. ReplaceFont swaps fonts through a child enumeration.
 */
#include "common/win32/DpiScale.h"

#include <commctrl.h>

#include <array>
#include <string_view>
#include <vector>

namespace tallyra::win32 {
namespace {

std::vector<HWND> DirectChildren(HWND parent) {
  std::vector<HWND> children;
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    children.push_back(child);
  return children;
}

void ScaleColumns(HWND list, int fromDpi, int toDpi) {
  HWND header = ListView_GetHeader(list);
  const int columns = header ? Header_GetItemCount(header) : 0;
  for (int column = 0; column < columns; ++column)
    ListView_SetColumnWidth(list, column,
                            MulDiv(ListView_GetColumnWidth(list, column), toDpi, fromDpi));
}

}  // namespace

int ScreenDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  // A DPI of zero or less falls back to the layout's 96.
  return dpi > 0 ? dpi : kLayoutDpi;
}

void ScaleWindowTree(HWND window, int fromDpi, int toDpi) {
  if (fromDpi == toDpi) return;
  // The children first: their positions are relative to this window.
  for (HWND child : DirectChildren(window)) ScaleWindowTree(child, fromDpi, toDpi);
  RECT box{};
  GetWindowRect(window, &box);
  // Maps screen coordinates to the parent's client coordinates, which SetWindowPos expects for a
  // child.
  MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&box), 2);
  auto scaled = [&](int pixels) { return MulDiv(pixels, toDpi, fromDpi); };
  SetWindowPos(window, nullptr, scaled(box.left), scaled(box.top), scaled(box.right - box.left),
               scaled(box.bottom - box.top), SWP_NOZORDER | SWP_NOACTIVATE);
  wchar_t name[32] = {};
  // Names longer than 31 characters are cut; the list view class name fits.
  GetClassNameW(window, name, 32);
  if (std::wstring_view(name) == WC_LISTVIEWW) ScaleColumns(window, fromDpi, toDpi);
}

void ScaleChildren(HWND window, int fromDpi, int toDpi) {
  for (HWND child : DirectChildren(window)) ScaleWindowTree(child, fromDpi, toDpi);
}

void ReplaceFont(HWND parent, HFONT oldFont, HFONT newFont) {
  const std::array<HFONT, 2> fonts{oldFont, newFont};
  EnumChildWindows(
      parent,
      [](HWND child, LPARAM fonts) {
        const auto& [from, to] = *reinterpret_cast<const std::array<HFONT, 2>*>(fonts);
        if (reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0)) == from)
          SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(to), TRUE);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&fonts));
}

}  // namespace tallyra::win32
