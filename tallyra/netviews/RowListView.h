#pragma once
// A report-style list the logic fills with rows of cell texts.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tallyra::netviews {

using TextRow = std::vector<std::string>;

class RowListView {
 public:
  virtual ~RowListView() = default;
  // Replaces the rows; `selected` is selected and scrolled into view, any
  // other selection is cleared. The view reports no selection change of its
  // own while it does this.
  virtual void ShowRows(const std::vector<TextRow>& rows, std::optional<std::size_t> selected) = 0;
};

}  // namespace tallyra::netviews
