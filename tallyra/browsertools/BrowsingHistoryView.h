#pragma once
// The "IE访问历史" window: a list of addresses and the toolbar buttons
// "刷新", "复制", "删除" and "加入黑名单". The window forwards clicks and
// the selection to BrowsingHistoryViewer; nothing is read back from it.

#include <cstddef>
#include <string>
#include <vector>

#include "tallyra/core/MessageView.h"

namespace tallyra::browsertools {

class BrowsingHistoryViewer;

class BrowsingHistoryView : public core::MessageView {
 public:
  // Replaces every row, drawing suspended meanwhile; no row stays selected.
  virtual void ShowRows(const std::vector<std::string>& rows) = 0;
  // No row stays selected.
  virtual void RemoveRow(std::size_t index) = 0;
  // "复制", "删除" and "加入黑名单" together.
  virtual void SetRowCommandsEnabled(bool enabled) = 0;
};

// Shows the window for `viewer`, modal, and returns once it is closed.
class BrowsingHistoryWindow {
 public:
  virtual ~BrowsingHistoryWindow() = default;
  virtual void Run(BrowsingHistoryViewer& viewer) = 0;
};

}  // namespace tallyra::browsertools
