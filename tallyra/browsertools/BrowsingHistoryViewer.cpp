/*
 * Shows a copy of the visited-address list in a bound view and carries out the row commands on the
 * selected entry. Show binds the view, so it must run before any handler, because every handler
 * reaches the view through view_. rows_ is a copy taken at Show or refresh, so selected_ indexes
 * that copy, not the live list. A delete removes the entry from the list, from the copy and from
 * the view by the same index.
 */
#include "tallyra/browsertools/BrowsingHistoryViewer.h"

#include <algorithm>
#include <string_view>

#include "common/GuardNotice.h"
#include "tallyra/browsertools/BlacklistKeywords.h"

namespace tallyra::browsertools {

void BrowsingHistoryViewer::Show(BrowsingHistoryView& view) {
  view_ = &view;
  selected_.reset();
  rows_ = ports_.addresses.Entries();
  view.ShowRows(rows_);
  view.SetRowCommandsEnabled(false);
}

void BrowsingHistoryViewer::OnRowSelected(std::optional<std::size_t> row) {
  // A row index past the copy, such as one from a stale view, counts as no selection, so Selected
  // and delete never index past rows_.
  selected_ = row && *row < rows_.size() ? row : std::nullopt;
  view_->SetRowCommandsEnabled(selected_.has_value());
}

void BrowsingHistoryViewer::OnRefreshClicked() {
  // The buttons keep their state, as after a delete.
  selected_.reset();
  rows_ = ports_.addresses.Entries();
  view_->ShowRows(rows_);
}

void BrowsingHistoryViewer::OnCopyClicked() {
  const std::string* address = Selected();
  if (address && !ports_.clipboard.SetText(*address))
    Message(core::MessageType::Error, "无法把网址复制到粘贴板。");
}

void BrowsingHistoryViewer::OnDeleteClicked() {
  if (!selected_) return;
  const std::size_t row = *selected_;
  // The list is searched by address ignoring case. The copy then loses the row at the same index
  // the view drops next.
  ports_.addresses.Remove(rows_[row]);
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(row));
  selected_.reset();
  view_->RemoveRow(row);
}

void BrowsingHistoryViewer::OnAddToBlacklistClicked() {
  const std::string* address = Selected();
  if (!address) return;
  const std::string_view keyword =
      std::string_view(*address).substr(std::min(kVisitedAddressScheme.size(), address->size()));
  switch (AddBlacklistKeyword(ports_.files, ports_.codec, blacklistPath_, keyword)) {
    case BlacklistAddition::Added:
      Message(core::MessageType::Information, "添加成功.");
      break;
    case BlacklistAddition::AlreadyListed:
      Message(core::MessageType::Error, "添加失败,当前网址已存在于黑名单中.");
      break;
    case BlacklistAddition::Unreadable:
      Message(core::MessageType::Error, "读取\"" + blacklistPath_ + "\"失败");
      break;
    case BlacklistAddition::Unwritable:
      Message(core::MessageType::Error, "写入\"" + blacklistPath_ + "\"失败");
      break;
  }
}

void BrowsingHistoryViewer::OnRowDoubleClicked() {
  const std::string* address = Selected();
  if (address && !ports_.shell.Open(*address))
    Message(core::MessageType::Error, "无法打开" + *address);
}

const std::string* BrowsingHistoryViewer::Selected() const {
  return selected_ ? &rows_[*selected_] : nullptr;
}

void BrowsingHistoryViewer::Message(core::MessageType type, std::string_view text) const {
  view_->ShowMessage(type, core::MessageButtons::Ok, text);
}

}  // namespace tallyra::browsertools
