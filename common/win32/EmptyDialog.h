#pragma once
// A modal dialog from an empty template: no menu, the standard class, no
// title and no controls; its procedure makes them at WM_INITDIALOG.

#include <windows.h>

namespace tallyra::win32 {

// `frame`: the caption styles (WS_CAPTION, with or without WS_SYSMENU).
// The dialog's result, as EndDialog gave it.
INT_PTR ShowEmptyDialog(HWND owner, DWORD frame, DWORD exStyle, DLGPROC procedure,
                        LPARAM parameter);

}  // namespace tallyra::win32
