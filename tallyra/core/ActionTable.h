#pragma once
// The main window's actions as data: caption, hint, shortcut key, check
// behaviour and whether the action is live. Menus, toolbar, tray menu and
// shortcut keys are all built from this one table.

#include <optional>
#include <span>
#include <string_view>

#include "tallyra/core/Action.h"

namespace tallyra::core {

enum class CheckKind {
  None,
  Toggle,    // each use toggles its check mark
  OneOfSet,  // checked alone among its neighbours (the auto-refresh periods)
};

struct ActionInfo {
  Action action;
  std::string_view caption;
  std::string_view hint;
  std::string_view shortcut;  // as menus show it: "Ctrl+Alt+L", "F5"
  CheckKind check;
  // False while the component that carries the action out is not built:
  // the action is shown grey and does nothing.
  bool enabled;
};

std::span<const ActionInfo> ActionTable();
// The row of `action`; every Action has one.
const ActionInfo& InfoOf(Action action);
std::optional<Action> ActionOfId(unsigned id);

struct Shortcut {
  bool control = false;
  bool alt = false;
  bool shift = false;
  char key = 0;         // 'A'..'Z' or '0'..'9'; 0 for a function key
  int functionKey = 0;  // 1 for F1 ...
  bool operator==(const Shortcut&) const = default;
};

// "Ctrl+Alt+L", "F5"; nothing for an empty or unknown text.
std::optional<Shortcut> ParseShortcut(std::string_view text);

}  // namespace tallyra::core
