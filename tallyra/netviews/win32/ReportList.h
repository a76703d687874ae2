#pragma once
// A report-style list view filled in place: rows are rewritten where they
// stand, so a refresh neither flickers nor loses the scroll position.

#include <windows.h>

#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "tallyra/netviews/RowListView.h"

namespace tallyra::netviews::win32 {

struct ListColumn {
  std::string_view caption;
  int width;  // 0: the rest of the list's width
};

class ReportList {
 public:
  void Create(HWND parent, RECT box, HFONT font, std::span<const ListColumn> columns,
              bool gridLines);
  HWND Handle() const { return list_; }

  void Fill(const std::vector<TextRow>& rows, std::optional<std::size_t> selected);

  // For the parent's messages: when this is the list's notice that the user
  // changed the selection, `handler` gets the selected row (none: nullopt)
  // and the answer is true.
  bool HandleSelectionNotice(UINT message, LPARAM lParam,
                             const std::function<void(std::optional<std::size_t>)>& handler) const;

 private:
  HWND list_ = nullptr;
  bool filling_ = false;
};

}  // namespace tallyra::netviews::win32
