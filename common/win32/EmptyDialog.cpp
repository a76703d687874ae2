/*
 * Builds an in-memory dialog template of 200 by 140 dialog units: zero items, then three zero
 * words for no menu, the default class and an empty title. alignas(4) gives the DWORD alignment
 * the template needs.
 */
#include "common/win32/EmptyDialog.h"

#include <array>

namespace tallyra::win32 {

INT_PTR ShowEmptyDialog(HWND owner, DWORD frame, DWORD exStyle, DLGPROC procedure,
                        LPARAM parameter) {
  struct alignas(4) EmptyTemplate {
    DLGTEMPLATE header;
    std::array<WORD, 3> tail;
  } empty{};
  empty.header.style = DS_MODALFRAME | WS_POPUP | frame;
  empty.header.dwExtendedStyle = WS_EX_DLGMODALFRAME | exStyle;
  empty.header.cx = 200;
  empty.header.cy = 140;
  return DialogBoxIndirectParamW(GetModuleHandleW(nullptr), &empty.header, owner, procedure,
                                 parameter);
}

}  // namespace tallyra::win32
