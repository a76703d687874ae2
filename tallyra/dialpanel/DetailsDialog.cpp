/*
 * Fills a DetailsDialogView with one entry's values from DialControl and turns the view's edits
 * and clicks into dial-up operations. Show must run first: it binds the view and seeds the
 * credential members. The edit handlers then replace those members, and OnConnectClicked dials
 * with them. State reports update only the status and error labels of the shown entry.
 */
#include "tallyra/dialpanel/DetailsDialog.h"

#include <exception>

#include "tallyra/detector/dialup/ConnectionStateText.h"

namespace tallyra::dialpanel {

using core::MessageButtons;
using core::MessageType;

DetailsDialog::DetailsDialog(DialControl& control, int index, std::string name)
    : control_(control), index_(index), name_(std::move(name)) {}

void DetailsDialog::Show(DetailsDialogView& view) {
  view_ = &view;
  // Connect stays enabled only while offline and only if the entry itself is not reported
  // connected.
  view.SetConnectEnabled(!control_.Online());
  view.SetCaption("连接属性");
  view.SetHeader(name_ + "属性", "以下是有关" + name_ + "的相关信息");
  const EntryDetails entry = control_.Details(index_);
  if (entry.connected) view.SetConnectEnabled(false);

  // The members start from the stored values, so dialling without editing uses them unchanged.
  userName_ = entry.userName;
  password_ = entry.password;
  savePassword_ = entry.hasPassword;
  view.SetField(DetailsField::Status, detector::dialup::ConnectionStateText(entry.state));
  view.SetField(DetailsField::UserName, entry.userName);
  view.SetCredentials(userName_, password_, savePassword_);
  view.SetField(DetailsField::Password, entry.hasPassword ? "已保存" : "未保存");
  view.SetField(DetailsField::PhoneNumber, entry.phoneNumber);
  view.SetField(DetailsField::DeviceType, entry.deviceType);
  view.SetField(DetailsField::DeviceName, entry.deviceName);
  const std::string error = control_.ErrorText(entry.error);
  view.SetField(DetailsField::Error, error);
  // A stored error makes the entry list be read again.
  if (!error.empty()) control_.ReloadList();
}

void DetailsDialog::OnConnectClicked() {
  if (userName_.empty() || password_.empty()) {
    View().ShowMessage(MessageType::Warning, MessageButtons::Ok, "请输入用户和密码。");
    return;
  }
  control_.SetCredentials(index_, userName_, password_);
  // An unchecked save box asks for the stored password to be removed.
  control_.StoreDialValues(index_, !savePassword_);
  try {
    control_.Dial(index_);
  } catch (const std::exception& failure) {
    std::string text = control_.ErrorText(control_.Details(index_).error);
    // A dial the system refused at once leaves no error on the entry.
    if (text.empty()) text = failure.what();
    View().ShowMessage(MessageType::Error, MessageButtons::Ok, text);
    control_.ReloadList();
  }
  // Reached after success and after failure alike, so the dialog always closes once it has tried
  // to dial.
  View().Close();
}

void DetailsDialog::OnAddEntryClicked() { control_.OpenNewEntryDialog(); }

void DetailsDialog::OnEditClicked() {
  control_.OpenEntryEditor(index_);
  View().Close();
}

void DetailsDialog::OnCloseClicked() { View().Close(); }

void DetailsDialog::OnEntryStateChanged(int index, std::int32_t state, std::uint32_t error) {
  // Reports that come before Show, or that concern other entries, are ignored.
  if (index != index_ || !view_) return;
  View().SetField(DetailsField::Status, detector::dialup::ConnectionStateText(state));
  // A zero error leaves the previous error text in place.
  if (error > 0) View().SetField(DetailsField::Error, control_.ErrorText(error));
}

}  // namespace tallyra::dialpanel
