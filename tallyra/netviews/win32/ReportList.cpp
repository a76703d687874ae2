/*
 * Keeps a Win32 list view in step with rows of cell texts. Fill reuses existing items: it trims
 * extra ones from the end, appends missing ones and rewrites only cells whose text differs, with
 * redrawing off meanwhile. filling_ makes HandleSelectionNotice ignore the item-changed notices
 * that Fill's own selection changes raise, so the handler hears only the user's changes.
 */
#include "tallyra/netviews/win32/ReportList.h"

#include <commctrl.h>

#include "common/win32/PanelWindow.h"
#include "common/win32/Wide.h"

namespace tallyra::netviews::win32 {
namespace {

using tallyra::win32::MakeChild;
using tallyra::win32::ToWide;

std::wstring ItemText(HWND list, int item, int column) {
  // Text longer than 255 characters comes back cut short, so such a cell never compares equal and
  // is rewritten on every fill.
  wchar_t buffer[256];
  ListView_GetItemText(list, item, column, buffer, static_cast<int>(std::size(buffer)));
  return buffer;
}

}  // namespace

void ReportList::Create(HWND parent, RECT box, HFONT font, std::span<const ListColumn> columns,
                        bool gridLines) {
  list_ = MakeChild(parent, WC_LISTVIEWW, L"",
                    WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, box, font, 0,
                    WS_EX_CLIENTEDGE);
  DWORD extended = LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER;
  if (gridLines) extended |= LVS_EX_GRIDLINES;
  ListView_SetExtendedListViewStyle(list_, extended);
  int column = 0;
  for (const ListColumn& spec : columns) {
    std::wstring caption = ToWide(spec.caption);
    LVCOLUMNW info{};
    info.mask = LVCF_TEXT | LVCF_WIDTH;
    // A zero width starts at 50 pixels and is then autosized with LVSCW_AUTOSIZE_USEHEADER, which
    // for the last column fills the rest of the list.
    info.cx = spec.width > 0 ? spec.width : 50;
    info.pszText = caption.data();
    ListView_InsertColumn(list_, column, &info);
    if (spec.width == 0) ListView_SetColumnWidth(list_, column, LVSCW_AUTOSIZE_USEHEADER);
    ++column;
  }
}

void ReportList::Fill(const std::vector<TextRow>& rows, std::optional<std::size_t> selected) {
  filling_ = true;
  SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
  const int count = static_cast<int>(rows.size());
  // Deleting from the end keeps the indices of the items that stay.
  while (ListView_GetItemCount(list_) > count)
    ListView_DeleteItem(list_, ListView_GetItemCount(list_) - 1);
  for (int item = 0; item < count; ++item) {
    // New items are appended empty and then filled by the cell loop below, the same way as reused
    // ones.
    if (item >= ListView_GetItemCount(list_)) {
      LVITEMW row{};
      row.mask = LVIF_TEXT;
      row.iItem = item;
      row.pszText = const_cast<wchar_t*>(L"");
      ListView_InsertItem(list_, &row);
    }
    // A row with fewer texts than the list has columns leaves its remaining cells unchanged.
    for (int column = 0; column < static_cast<int>(rows[item].size()); ++column) {
      std::wstring text = ToWide(rows[item][column]);
      // Cells are compared first, so unchanged text is not set again.
      if (ItemText(list_, item, column) != text)
        ListView_SetItemText(list_, item, column, text.data());
    }
  }
  // Index -1 clears selection and focus on every item before the requested row is selected.
  ListView_SetItemState(list_, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  // An index past the rows, such as 5 with 3 rows, selects nothing, as does nullopt.
  const bool selects = selected && *selected < rows.size();
  if (selects)
    ListView_SetItemState(list_, static_cast<int>(*selected), LVIS_SELECTED | LVIS_FOCUSED,
                          LVIS_SELECTED | LVIS_FOCUSED);
  SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
  // Scrolling waits for drawing to be on again, or the list does not move.
  if (selects) ListView_EnsureVisible(list_, static_cast<int>(*selected), TRUE);
  // Invalidates the list so that changes made while drawing was off get painted.
  InvalidateRect(list_, nullptr, FALSE);
  filling_ = false;
}

bool ReportList::HandleSelectionNotice(
    UINT message, LPARAM lParam,
    const std::function<void(std::optional<std::size_t>)>& handler) const {
  // Notices raised while Fill runs are ignored, since Fill changes the selection itself.
  if (message != WM_NOTIFY || filling_) return false;
  const auto& change = *reinterpret_cast<const NMLISTVIEW*>(lParam);
  // Only item changes from this list whose selected bit flipped count; focus moves and other state
  // changes are passed over.
  if (change.hdr.hwndFrom != list_ || change.hdr.code != LVN_ITEMCHANGED ||
      !(change.uChanged & LVIF_STATE) || !((change.uOldState ^ change.uNewState) & LVIS_SELECTED))
    return false;
  if (handler) {
    // The selection is looked up afresh rather than taken from the notice, so a notice for the row
    // being deselected still reports the new selection, or none.
    const int item = ListView_GetNextItem(list_, -1, LVNI_SELECTED);
    handler(item < 0 ? std::nullopt : std::optional<std::size_t>(item));
  }
  // True even without a handler, so the notice is treated as handled.
  return true;
}

}  // namespace tallyra::netviews::win32
