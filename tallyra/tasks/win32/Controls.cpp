/*
 * Creates one visible child control at a rectangle in the parent's client coordinates and gives it
 * a font.
 */
#include "tallyra/tasks/win32/Controls.h"

#include "common/win32/Wide.h"

namespace tallyra::tasks::win32 {

HWND MakeControl(HWND parent, const wchar_t* className, std::string_view text, DWORD style, int id,
                 RECT box, HFONT font) {
  // The control id travels in the menu-handle slot, as Windows expects for child windows.
  HWND control = CreateWindowExW(
      0, className, tallyra::win32::ToWide(text).c_str(), WS_CHILD | WS_VISIBLE | style, box.left,
      box.top, box.right - box.left, box.bottom - box.top, parent,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return control;
}

}  // namespace tallyra::tasks::win32
