/*
 * Pushes command states to every surface that shows them. Check marks go to each menu that
 * ForEachMenu visits. Enabled states also go to the toolbar and, once attached, to the dial panel.
 */
#include "tallyra/ui/win32/CommandSurfaces.h"

#include "tallyra/core/MenuLayout.h"
#include "tallyra/ui/win32/Menus.h"

namespace tallyra::ui::win32 {

using core::Action;

template <typename Visit>
void CommandSurfaces::ForEachMenu(Visit visit) {
  visit(GetMenu(frame_), false);
  visit(GetSubMenu(trayMenu_, 0), false);
  // The flag marks the system menu, whose items use the shifted system ids.
  visit(GetSystemMenu(frame_, FALSE), true);
  for (const core::ToolbarEntry& button : core::ToolbarLayout())
    if (HMENU menu = toolbar_.DropDownMenu(button.action)) visit(menu, false);
}

void CommandSurfaces::SetActionChecked(Action action, bool checked) {
  ForEachMenu([&](HMENU menu, bool system) { CheckAction(menu, action, checked, system); });
}

void CommandSurfaces::SetActionEnabled(Action action, bool enabled) {
  ForEachMenu([&](HMENU menu, bool system) { EnableAction(menu, action, enabled, system); });
  toolbar_.SetEnabled(action, enabled);
  if (dialPanel_) dialPanel_->SetActionEnabled(action, enabled);
}

void CommandSurfaces::SetToolbarButtonDown(core::ToolbarButton button, bool down) {
  // Only the BlockUrls button can be held down. Any other button is ignored.
  if (button == core::ToolbarButton::BlockUrls) toolbar_.SetDown(Action::BlockUrls, down);
}

}  // namespace tallyra::ui::win32
