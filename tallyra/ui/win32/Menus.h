#pragma once
// The menus and shortcut keys of the main window, its tray icon and its
// toolbar, built from the action table and the menu layouts.

#include <span>

#include "common/win32/Gdi.h"
#include "tallyra/core/MenuLayout.h"

namespace tallyra::ui::win32 {

using tallyra::win32::UniqueAccelerators;
using tallyra::win32::UniqueMenu;

// The menu bar; the window that receives it destroys it.
HMENU BuildMainMenu();
// A menu holding one popup (GetSubMenu(menu, 0)) with `entries`.
UniqueMenu BuildPopupMenu(std::span<const core::MenuEntry> entries);
// The tray menu, "显示主窗口" its default item.
UniqueMenu BuildTrayMenu();
void ExtendSystemMenu(HWND window);
UniqueAccelerators BuildAccelerators();

// Check marks and grey states of an action wherever `menu` holds it;
// `systemMenu` for the window's system menu and its identifiers.
void CheckAction(HMENU menu, core::Action action, bool checked, bool systemMenu = false);
void EnableAction(HMENU menu, core::Action action, bool enabled, bool systemMenu = false);

}  // namespace tallyra::ui::win32
