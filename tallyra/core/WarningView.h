#pragma once
// A warning the window shows once it has finished what it is doing.

#include <string_view>

namespace tallyra::core {

class WarningView {
 public:
  virtual ~WarningView() = default;
  // The skinned warning box with one OK button, shown from the message loop:
  // the caller goes on at once, and the meter counts while the box is open.
  // A warning already waiting or open is not shown twice.
  virtual void ShowWarningLater(std::string_view text) = 0;
};

}  // namespace tallyra::core
