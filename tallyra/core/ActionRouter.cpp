/*
 * Maps actions to handlers and allows a run only while the action is enabled. Check, enable and
 * toolbar changes are passed on to the window's CommandView.
 */
#include "tallyra/core/ActionRouter.h"

namespace tallyra::core {

ActionRouter::ActionRouter(CommandView& view) : view_(view) {}

void ActionRouter::Bind(Action action, std::function<void()> handler) {
  handlers_[action] = std::move(handler);
}

bool ActionRouter::Enabled(Action action) const {
  auto changed = enabled_.find(action);
  // Only actions changed through SetActionEnabled have an entry here; the rest keep the table's
  // starting value.
  return changed != enabled_.end() ? changed->second : InfoOf(action).enabled;
}

bool ActionRouter::Run(Action action) {
  auto handler = handlers_.find(action);
  if (handler == handlers_.end() || !Enabled(action)) return false;
  handler->second();
  return true;
}

void ActionRouter::SetActionChecked(Action action, bool checked) {
  view_.SetActionChecked(action, checked);
}

void ActionRouter::SetActionEnabled(Action action, bool enabled) {
  // The state is kept here as well as passed on, because Run reads it from this map, not from the
  // window.
  enabled_[action] = enabled;
  view_.SetActionEnabled(action, enabled);
}

void ActionRouter::SetToolbarButtonDown(ToolbarButton button, bool down) {
  view_.SetToolbarButtonDown(button, down);
}

}  // namespace tallyra::core
