#pragma once
// Where the actions appear: the menu bar, the tray menu, the window's
// system menu and the toolbar, as data the window builds its menus from.

#include <span>
#include <string_view>

#include "tallyra/core/Action.h"

namespace tallyra::core {

struct MenuEntry {
  enum class Kind { Command, Separator, Submenu };
  Kind kind = Kind::Separator;
  Action action{};
  // A command shown under another text than its caption, or a submenu's caption.
  std::string_view text;
  std::span<const MenuEntry> items;  // a submenu's entries
  bool showShortcut = true;
};

constexpr MenuEntry Command(Action action, std::string_view shownAs = {}) {
  return {MenuEntry::Kind::Command, action, shownAs, {}, true};
}
// The tray and system menus show no keys: the window's menu owns them.
constexpr MenuEntry CommandWithoutKey(Action action) {
  return {MenuEntry::Kind::Command, action, {}, {}, false};
}
constexpr MenuEntry Separator() { return {}; }
constexpr MenuEntry Submenu(std::string_view caption, std::span<const MenuEntry> items) {
  return {MenuEntry::Kind::Submenu, {}, caption, items, true};
}

// The tray menu's submenu whose items are the dial-up entries.
inline constexpr std::string_view kEntryMenuCaption = "可用连接";

// The menu bar: its entries are the four submenus.
std::span<const MenuEntry> MainMenu();
// The tray icon's right-button menu; its first entry is the default item.
std::span<const MenuEntry> TrayMenu();
// Appended to the window's system menu.
std::span<const MenuEntry> SystemMenuAdditions();

struct ToolbarEntry {
  Action action;
  // The drop-down menu of a drop-down button, empty for a plain button.
  std::span<const MenuEntry> dropDown;
};

std::span<const ToolbarEntry> ToolbarLayout();

}  // namespace tallyra::core
