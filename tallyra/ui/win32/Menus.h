#pragma once
// The menus and shortcut keys of the main window and its tray icon.

#include "common/win32/Gdi.h"

namespace tallyra::ui::win32 {

using tallyra::win32::UniqueAccelerators;
using tallyra::win32::UniqueMenu;

// The menu bar; the window that receives it destroys it.
HMENU BuildMainMenu();
UniqueMenu BuildTrayMenu();
void ExtendSystemMenu(HWND window);
UniqueAccelerators BuildAccelerators();

}  // namespace tallyra::ui::win32
