/*
 * Keeps the entry names and the selected index for the entry box and the tray menu. It turns panel
 * commands into DialControl calls, with warnings, confirmations and event lines on the
 * DialPanelView. The selection is -1 or a valid index into names_, and each new list clears it.
 * Details dialogs open through ShowDetails one at a time, and state reports are forwarded to the
 * open one.
 */
#include "tallyra/dialpanel/DialPanel.h"

#include <exception>

namespace tallyra::dialpanel {

using core::MessageButtons;
using core::MessageResult;
using core::MessageType;

DialPanel::DialPanel(DialControl& control, DialPanelView& view) : control_(control), view_(view) {}

void DialPanel::FillEntries() { view_.ShowEntries(names_); }

void DialPanel::OnEntryListChanged(const std::vector<std::string>& names) {
  names_ = names;
  // Indexes into the old list mean nothing in the new one, so the selection is cleared.
  selected_ = -1;
  view_.ShowEntries(names_);
}

void DialPanel::OnEntrySelected(int index) {
  // Anything outside the list clears the selection: with three names, index 3 and index -1 both
  // give -1.
  selected_ = index >= 0 && index < static_cast<int>(names_.size()) ? index : -1;
}

void DialPanel::SelectEntry(int index) {
  OnEntrySelected(index);
  view_.ShowSelection(selected_);
}

void DialPanel::OnEntryMenuItem(int position) {
  if (position < 0 || position >= static_cast<int>(names_.size())) return;
  ConnectEntry(position, names_[static_cast<std::size_t>(position)]);
}

std::string DialPanel::NameOf(int index) const {
  return index >= 0 && index < static_cast<int>(names_.size())
             ? names_[static_cast<std::size_t>(index)]
             : std::string();
}

bool DialPanel::Warn(std::string_view text) {
  view_.ShowMessage(MessageType::Warning, MessageButtons::Ok, text);
  return false;
}

void DialPanel::ConnectEntry(int index, const std::string& name) {
  // With no entries, the user is offered the system's new-entry dialog instead.
  if (control_.Count() == 0) {
    if (view_.ShowMessage(MessageType::Warning, MessageButtons::YesNo,
                          "当前系统没有可用的网络连接，您要添加一个吗？\r\n") == MessageResult::Ok)
      control_.OpenNewEntryDialog();
    return;
  }
  // Dialling is refused while already online or with nothing selected.
  if (control_.Online() || index < 0) {
    Warn("请先选择一个可用的网络连接。");
    return;
  }
  const EntryDetails entry = control_.Details(index);
  // A missing user name or password opens the details dialog for entering them, instead of
  // dialling.
  if (entry.userName.empty() || entry.password.empty()) {
    ShowDetails(index);
    return;
  }
  view_.AddEventLine("连接 " + name);
  try {
    control_.Dial(index);
  } catch (const std::exception& error) {
    view_.ShowMessage(MessageType::Error, MessageButtons::Ok, error.what());
    control_.ReloadList();
  }
}

void DialPanel::Connect() { ConnectEntry(selected_, NameOf(selected_)); }

void DialPanel::Disconnect() {
  if (!control_.Online() || selected_ < 0) return;
  if (view_.ShowMessage(MessageType::Confirmation, MessageButtons::OkCancel,
                        "确定断开当前连接？点击确定将断开此次网络连接") != MessageResult::Ok)
    return;
  // The confirmation ran a message loop: the list may have been read again.
  const std::string name = NameOf(selected_);
  // The list may have been read again during the confirmation, which leaves selected_ at -1.
  if (selected_ < 0) return;
  try {
    control_.HangUp(selected_);
  } catch (const std::exception&) {
    control_.ReloadList();
    return;
  }
  // The event is logged only once the detector no longer reports the computer online.
  if (!control_.Online()) view_.AddEventLine("断开 " + name);
}

void DialPanel::AddEntry() { control_.OpenNewEntryDialog(); }

void DialPanel::EditEntry() {
  if (selected_ < 0) {
    Warn("请先选择一个连接列表中的连接。");
    return;
  }
  control_.OpenEntryEditor(selected_);
}

void DialPanel::ViewEntry() {
  if (selected_ >= 0) ShowDetails(selected_);
}

void DialPanel::RefreshEntry() {
  if (selected_ >= 0) control_.RereadEntry(selected_);
}

void DialPanel::RefreshEntries() {
  if (selected_ >= 0) control_.ReloadList();
}

void DialPanel::OnEntryStateChanged(int index, std::int32_t state, std::uint32_t error) {
  // While a dialog is up, reports go to it alone. openDialog_ is still null while RereadEntry
  // reports from within ShowDetails, before the dialog exists.
  if (detailsOpen_) {
    if (openDialog_) openDialog_->OnEntryStateChanged(index, state, error);
    return;
  }
  // Outside the dialog, only errors that have system text are shown: logged first, then the
  // entry's details opened.
  if (error == 0) return;
  const std::string text = control_.ErrorText(error);
  if (text.empty()) return;
  view_.AddEventLine(text);
  ShowDetails(index);
}

void DialPanel::ShowDetails(int index) {
  // detailsOpen_ stops a second dialog from opening, including one triggered by reports while a
  // dialog runs.
  if (detailsOpen_ || index < 0 || index >= control_.Count()) return;
  detailsOpen_ = true;
  // Resets both members on every exit, including an exception from RereadEntry or the view, so the
  // panel never stays blocked or keeps a dangling dialog pointer.
  struct Closed {
    DialPanel& panel;
    ~Closed() {
      panel.detailsOpen_ = false;
      panel.openDialog_ = nullptr;
    }
  } closed{*this};
  // The entry is read again first, so the dialog shows current values.
  control_.RereadEntry(index);
  DetailsDialog dialog(control_, index, NameOf(index));
  // The dialog lives on this stack frame, so openDialog_ is valid only during the modal run below.
  openDialog_ = &dialog;
  view_.RunDetailsDialog(dialog);
}

}  // namespace tallyra::dialpanel
