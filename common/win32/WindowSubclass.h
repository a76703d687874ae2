#pragma once
// Puts a handler in front of a window's procedure, keeping what it needs in
// a table of the thread instead of in window properties: comctl32's
// SetWindowSubclass looks its data up with GetProp on every message, and
// under Wine each GetProp is a round trip to the server.

#include <windows.h>

namespace tallyra::win32 {

// Sees each message first; sets `handled` to answer it with the result
// returned, and otherwise the window's own procedure runs.
using SubclassHandler = LRESULT (*)(void* context, HWND window, UINT message, WPARAM wParam,
                                    LPARAM lParam, bool& handled);

// All three run on the window's thread (AddSubclass refuses a window of
// another thread). A window has at most one handler this way; it goes by
// itself when the window is destroyed (the handler still sees WM_NCDESTROY).
[[nodiscard]] bool AddSubclass(HWND window, SubclassHandler handler, void* context);
void RemoveSubclass(HWND window);
// The window's own procedure, for a handler that works around it.
LRESULT CallOriginalProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace tallyra::win32
