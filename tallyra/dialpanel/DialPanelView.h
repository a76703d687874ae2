#pragma once
// What the dial-up panel shows on the main window: the entry box of the
// connection bar and the tray's "可用连接" submenu, the event log, the
// main window's message box and the details dialog.

#include <string>
#include <string_view>
#include <vector>

#include "tallyra/core/MessageView.h"
#include "tallyra/dialpanel/DetailsDialog.h"

namespace tallyra::dialpanel {

class DialPanelView : public core::MessageView {
 public:
  // The entry box and the tray submenu hold `names`, in order; nothing is selected.
  virtual void ShowEntries(const std::vector<std::string>& names) = 0;
  // Selects entry `index` of the entry box; -1 clears the selection.
  virtual void ShowSelection(int index) = 0;
  virtual void AddEventLine(std::string_view text) = 0;
  // Shows `dialog` modally over the main window; returns once it closed.
  virtual void RunDetailsDialog(DetailsDialog& dialog) = 0;
};

}  // namespace tallyra::dialpanel
