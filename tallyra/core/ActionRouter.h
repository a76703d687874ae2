#pragma once
// Runs the main window's actions: each live action has one handler, bound
// when the program is composed. An action runs only while it is enabled,
// so a key or message for a grey action does nothing. As the logic's
// CommandView it keeps the enabled states it passes on to the window.

#include <functional>
#include <map>

#include "tallyra/core/ActionTable.h"
#include "tallyra/core/CommandView.h"

namespace tallyra::core {

class ActionRouter : public CommandView {
 public:
  explicit ActionRouter(CommandView& view);

  void Bind(Action action, std::function<void()> handler);
  bool Bound(Action action) const { return handlers_.contains(action); }
  bool Enabled(Action action) const;
  // False when the action is disabled or has no handler.
  bool Run(Action action);

  void SetActionChecked(Action action, bool checked) override;
  void SetActionEnabled(Action action, bool enabled) override;
  void SetToolbarButtonDown(ToolbarButton button, bool down) override;

 private:
  CommandView& view_;
  std::map<Action, std::function<void()>> handlers_;
  std::map<Action, bool> enabled_;  // changed since start; else the table says
};

}  // namespace tallyra::core
