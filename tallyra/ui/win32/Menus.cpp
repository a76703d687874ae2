/*
 * Turns the core action table and menu layouts into Win32 menus and an accelerator table, and
 * later sets check and grey states on those menus by identifier. AppendEntries walks a layout
 * recursively, making a popup menu for each submenu entry and an item for each command. A
 * command's caption, shortcut text, radio style and initial enabled state come from its action's
 * info. Identifiers come from CommandId, except in the system menu, which uses SystemMenuId.
 * CheckAction and EnableAction must be given the same choice, or they find no item.
 */
#include "tallyra/ui/win32/Menus.h"

#include <string>
#include <vector>

#include "common/win32/Wide.h"
#include "tallyra/ui/win32/Commands.h"

namespace tallyra::ui::win32 {
namespace {

using core::ActionInfo;
using core::CheckKind;
using core::InfoOf;
using core::MenuEntry;
using tallyra::win32::ToWide;

// Chooses between CommandId and SystemMenuId for the items being built.
enum class Ids { Commands, SystemMenu };

UINT IdOf(Action action, Ids ids) {
  return ids == Ids::SystemMenu ? SystemMenuId(action) : CommandId(action);
}

// Inserting at the current item count appends. `text` is held by value, so its buffer stays alive
// for the call, and MIIM_SUBMENU is set only when a submenu is given.
void Append(HMENU menu, UINT type, UINT state, UINT id, HMENU submenu, std::wstring text) {
  MENUITEMINFOW item{};
  item.cbSize = sizeof item;
  item.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING | (submenu ? MIIM_SUBMENU : 0);
  item.fType = type;
  item.fState = state;
  item.wID = id;
  item.hSubMenu = submenu;
  item.dwTypeData = text.data();
  InsertMenuItemW(menu, GetMenuItemCount(menu), TRUE, &item);
}

// Separators carry no identifier. A submenu's own item has id 0 and holds the submenu's handle, so
// destroying the parent menu also destroys the submenu.
void AppendEntries(HMENU menu, std::span<const MenuEntry> entries, Ids ids) {
  for (const MenuEntry& entry : entries) {
    switch (entry.kind) {
      case MenuEntry::Kind::Separator:
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        break;
      case MenuEntry::Kind::Submenu: {
        HMENU submenu = CreatePopupMenu();
        AppendEntries(submenu, entry.items, ids);
        // A submenu with nothing in it yet is shown grey.
        Append(menu, MFT_STRING, entry.items.empty() ? MFS_GRAYED : MFS_ENABLED, 0, submenu,
               ToWide(entry.text));
        break;
      }
      case MenuEntry::Kind::Command: {
        const ActionInfo& info = InfoOf(entry.action);
        // The entry's own text, when given, overrides the action's caption. A requested shortcut
        // follows a tab, which the menu shows right-aligned in its own column.
        std::string label(entry.text.empty() ? info.caption : entry.text);
        if (entry.showShortcut && !info.shortcut.empty())
          label.append(1, '\t').append(info.shortcut);
        // Actions in a one-of-set group show a round radio mark instead of a tick.
        UINT type = MFT_STRING | (info.check == CheckKind::OneOfSet ? MFT_RADIOCHECK : 0);
        Append(menu, type, info.enabled ? MFS_ENABLED : MFS_GRAYED, IdOf(entry.action, ids),
               nullptr, ToWide(label));
        break;
      }
    }
  }
}

// FVIRTKEY is always set, so the key code is read as a virtual key; each modifier bit is added
// only when its flag is set.
BYTE ModifierFlags(const core::Shortcut& key) {
  return static_cast<BYTE>(FVIRTKEY | (key.control ? FCONTROL : 0) | (key.alt ? FALT : 0) |
                           (key.shift ? FSHIFT : 0));
}

}  // namespace

HMENU BuildMainMenu() {
  HMENU bar = CreateMenu();
  AppendEntries(bar, core::MainMenu(), Ids::Commands);
  return bar;
}

// The entries sit in an untitled popup that is item 0 of a holder menu. Callers show
// GetSubMenu(holder, 0), and releasing the holder frees both.
UniqueMenu BuildPopupMenu(std::span<const MenuEntry> entries) {
  UniqueMenu holder(CreatePopupMenu());
  HMENU menu = CreatePopupMenu();
  AppendEntries(menu, entries, Ids::Commands);
  AppendMenuW(holder.get(), MF_POPUP, reinterpret_cast<UINT_PTR>(menu), L"");
  return holder;
}

UniqueMenu BuildTrayMenu() {
  UniqueMenu tray = BuildPopupMenu(core::TrayMenu());
  // The default item is found by command id (FALSE) and shown bold.
  SetMenuDefaultItem(GetSubMenu(tray.get(), 0), CommandId(Action::ShowMainWindow), FALSE);
  return tray;
}

// Maximize and Size are removed first; the additions are then appended with system-menu
// identifiers.
void ExtendSystemMenu(HWND window) {
  HMENU system = GetSystemMenu(window, FALSE);
  DeleteMenu(system, SC_MAXIMIZE, MF_BYCOMMAND);
  DeleteMenu(system, SC_SIZE, MF_BYCOMMAND);
  AppendEntries(system, core::SystemMenuAdditions(), Ids::SystemMenu);
}

// Actions without a parseable shortcut are skipped. Function keys count from 1, so F1 gives VK_F1
// + 0 and F5 gives VK_F1 + 4; other keys use their code as given.
UniqueAccelerators BuildAccelerators() {
  std::vector<ACCEL> keys;
  for (const ActionInfo& info : core::ActionTable()) {
    auto key = core::ParseShortcut(info.shortcut);
    if (!key) continue;
    WORD code = key->functionKey ? static_cast<WORD>(VK_F1 + key->functionKey - 1)
                                 : static_cast<WORD>(key->key);
    keys.push_back({ModifierFlags(*key), code, static_cast<WORD>(CommandId(info.action))});
  }
  return UniqueAccelerators(CreateAcceleratorTableW(keys.data(), static_cast<int>(keys.size())));
}

// Both functions go by command identifier, so `systemMenu` must match how the menu was built.
void CheckAction(HMENU menu, Action action, bool checked, bool systemMenu) {
  UINT id = IdOf(action, systemMenu ? Ids::SystemMenu : Ids::Commands);
  CheckMenuItem(menu, id, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

void EnableAction(HMENU menu, Action action, bool enabled, bool systemMenu) {
  UINT id = IdOf(action, systemMenu ? Ids::SystemMenu : Ids::Commands);
  EnableMenuItem(menu, id, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

}  // namespace tallyra::ui::win32
