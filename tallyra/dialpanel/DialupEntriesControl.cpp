#include "tallyra/dialpanel/DialupEntriesControl.h"

namespace tallyra::dialpanel {

using detector::dialup::DialupEntries;

void DialupEntriesControl::Follow(detector::DialupEntryList& entries) {
  entries_ = dynamic_cast<DialupEntries*>(&entries);
}

DialupEntries& DialupEntriesControl::Entries() const {
  if (!entries_) throw detector::dialup::MakeDialupError("No dial-up entries.");
  return *entries_;
}

std::vector<std::string> DialupEntriesControl::EntryNames() const {
  return entries_ ? entries_->EntryNames() : std::vector<std::string>{};
}

int DialupEntriesControl::Count() const { return entries_ ? entries_->Count() : 0; }

EntryDetails DialupEntriesControl::Details(int index) const {
  const DialupEntries& entries = Entries();
  EntryDetails details;
  details.userName = entries.UserName(index);
  details.password = entries.Password(index);
  details.hasPassword = entries.HasPassword(index);
  details.phoneNumber = entries.PhoneNumber(index);
  details.deviceType = entries.DeviceType(index);
  details.deviceName = entries.DeviceName(index);
  details.state = entries.State(index);
  details.error = entries.Error(index);
  details.connected = entries.IsConnected(index);
  return details;
}

void DialupEntriesControl::SetCredentials(int index, const std::string& userName,
                                          const std::string& password) {
  Entries().SetUserName(index, userName);
  Entries().SetPassword(index, password);
}

void DialupEntriesControl::StoreDialValues(int index, bool removePassword) {
  Entries().StoreDialValues(index, removePassword);
}

void DialupEntriesControl::Dial(int index) { Entries().DialEntry(index); }

void DialupEntriesControl::HangUp(int index) { Entries().HangUpEntry(index); }

void DialupEntriesControl::ReloadList() {
  if (entries_) entries_->ReloadEntryList();
}

void DialupEntriesControl::RereadEntry(int index) { Entries().RereadEntry(index); }

void DialupEntriesControl::OpenEntryEditor(int index) { Entries().OpenSystemEntryEditor(index); }

void DialupEntriesControl::OpenNewEntryDialog() {
  if (entries_) entries_->OpenSystemNewEntryDialog();
}

std::string DialupEntriesControl::ErrorText(std::uint32_t code) const {
  return entries_ ? entries_->ErrorText(code) : std::string();
}

}  // namespace tallyra::dialpanel
