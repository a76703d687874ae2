// The labels and the month history list on the pages.
#include <windows.h>

#include <commctrl.h>

#include "common/win32/Wide.h"
#include "tallyra/ui/win32/Pages.h"

namespace tallyra::ui::win32 {
namespace {

using core::Label;
using tallyra::win32::FromWide;
using tallyra::win32::ToWide;

// Each name matches the one BuildLinkInfo or BuildNetState registered the value field under. A
// value outside the cases names no registered control.
std::string_view LabelName(Label label) {
  switch (label) {
    case Label::MonthTime:
      return "MonthTime";
    case Label::MonthBytesIn:
      return "MonthBytesIn";
    case Label::MonthBytesOut:
      return "MonthBytesOut";
    case Label::RemainingTime:
      return "RemainingTime";
    case Label::OnlineTime:
      return "OnlineTime";
    case Label::InSpeed:
      return "InSpeed";
    case Label::OutSpeed:
      return "OutSpeed";
    case Label::BlockedAds:
      return "BlockedAds";
    case Label::BlockedUrls:
      return "BlockedUrls";
    case Label::HostName:
      return "HostName";
    case Label::LinkState:
      return "LinkState";
    case Label::IpAddress:
      return "IpAddress";
    case Label::AdapterDescription:
      return "AdapterDescription";
    case Label::AdapterAddress:
      return "AdapterAddress";
  }
  return {};
}

// The buffer is one longer than the reported length to hold the terminator, then trimmed to what
// GetWindowTextW copied. A null window gives an empty string.
std::string WindowText(HWND window) {
  if (!window) return {};
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return FromWide(text);
}

}  // namespace

// Only the value label changes; the caption label that MakeField placed beside it keeps its text.
void Pages::SetLabel(Label label, std::string_view text) {
  SetWindowTextW(Control(LabelName(label)), ToWide(text).c_str());
}

// A label whose name is not registered reads as empty.
std::string Pages::LabelText(Label label) const { return WindowText(Control(LabelName(label))); }

// Clears the list, then adds one item per row. The caption goes in column 0 and the row's values
// fill columns 1 onward, in the order BuildHistory made the columns; an empty `rows` leaves the
// list cleared.
void Pages::SetHistory(const std::vector<core::HistoryRow>& rows) {
  HWND list = Control("HistoryList");
  ListView_DeleteAllItems(list);
  int index = 0;
  for (const core::HistoryRow& row : rows) {
    std::wstring caption = ToWide(row.caption);
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = index;
    item.pszText = caption.data();
    ListView_InsertItem(list, &item);
    int column = 1;
    for (const std::string& value : row.columns) {
      std::wstring text = ToWide(value);
      ListView_SetItemText(list, index, column++, text.data());
    }
    ++index;
  }
}

}  // namespace tallyra::ui::win32
