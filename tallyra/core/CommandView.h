#pragma once
// Check marks and enabled states of the main window's commands.

#include "tallyra/core/Action.h"

namespace tallyra::core {

enum class ToolbarButton { BlockUrls };

class CommandView {
 public:
  virtual ~CommandView() = default;
  virtual void SetActionChecked(Action action, bool checked) = 0;
  virtual void SetActionEnabled(Action action, bool enabled) = 0;
  virtual void SetToolbarButtonDown(ToolbarButton button, bool down) = 0;
};

}  // namespace tallyra::core
