#pragma once
// The menus and shortcut keys of the main window and its tray icon.

#include "tallyra/ui/win32/Gdi.h"

namespace tallyra::ui::win32 {

// The menu bar; the window that receives it destroys it.
HMENU BuildMainMenu();
UniqueMenu BuildTrayMenu();
void ExtendSystemMenu(HWND window);
UniqueAccelerators BuildAccelerators();

}  // namespace tallyra::ui::win32
