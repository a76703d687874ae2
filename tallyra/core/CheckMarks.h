#pragma once
// The commands' check marks as the logic last set them; a toggle reads the
// mark from here, never from a menu.

#include <map>

#include "tallyra/core/CommandView.h"

namespace tallyra::core {

class CheckMarks {
 public:
  explicit CheckMarks(CommandView& view) : view_(view) {}

  void Set(Action action, bool checked) {
    checked_[action] = checked;
    view_.SetActionChecked(action, checked);
  }
  bool Checked(Action action) const {
    auto found = checked_.find(action);
    return found != checked_.end() && found->second;
  }

 private:
  CommandView& view_;
  std::map<Action, bool> checked_;
};

}  // namespace tallyra::core
