#pragma once
// The window's command identifiers: an action's identifier is its value in
// core::Action. The window's system menu takes the same value shifted left
// by four bits, since the system uses the low four bits of its commands.

#include <windows.h>

#include <optional>
#include <string>

#include "common/win32/Wide.h"
#include "tallyra/core/ActionTable.h"

namespace tallyra::ui::win32 {

using core::Action;
using core::kPageCount;

inline constexpr UINT CommandId(Action action) { return static_cast<UINT>(action); }
inline std::optional<Action> ActionOfCommand(UINT id) { return core::ActionOfId(id); }

inline constexpr UINT SystemMenuId(Action action) { return CommandId(action) << 4; }
// Ours are below the system's own commands (SC_SIZE and up).
inline std::optional<Action> ActionOfSystemCommand(WPARAM command) {
  if ((command & 0xFFF0) >= SC_SIZE) return std::nullopt;
  return core::ActionOfId(static_cast<UINT>((command & 0xFFF0) >> 4));
}

inline std::wstring CaptionOf(Action action) {
  return tallyra::win32::ToWide(core::InfoOf(action).caption);
}
inline std::wstring HintOf(Action action) {
  return tallyra::win32::ToWide(core::InfoOf(action).hint);
}

}  // namespace tallyra::ui::win32
