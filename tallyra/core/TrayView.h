#pragma once
// The notification-area icon.

#include <string_view>

namespace tallyra::core {

class TrayView {
 public:
  virtual ~TrayView() = default;
  virtual void SetTrayIconVisible(bool visible) = 0;
  // Whether the icon reports mouse enter and exit (drives the status pop-up).
  virtual void SetTrayMouseEvents(bool enabled) = 0;
};

}  // namespace tallyra::core
