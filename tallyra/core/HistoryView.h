#pragma once
// The History page's list of closed months.

#include <string>
#include <vector>

namespace tallyra::core {

// One row of the history list: the month key, then one or three columns.
struct HistoryRow {
  std::string caption;
  std::vector<std::string> columns;

  friend bool operator==(const HistoryRow&, const HistoryRow&) = default;
};

class HistoryView {
 public:
  virtual ~HistoryView() = default;
  virtual void SetHistory(const std::vector<HistoryRow>& rows) = 0;
};

}  // namespace tallyra::core
