/*
 * Forwards DialControl calls to the followed DialupEntries, through its values, its dialer or the
 * entries themselves. When no entries are followed, the queries, ReloadList and OpenNewEntryDialog
 * answer empty, zero or do nothing. Every other operation goes through Entries and throws a
 * dial-up error.
 */
#include "tallyra/dialpanel/DialupEntriesControl.h"

namespace tallyra::dialpanel {

using detector::dialup::DialupEntries;

void DialupEntriesControl::Follow(detector::DialupEntryList& entries) {
  // A list of any other concrete type casts to null, leaving the control without entries, as after
  // Forget.
  entries_ = dynamic_cast<DialupEntries*>(&entries);
}

DialupEntries& DialupEntriesControl::Entries() const {
  // Throws rather than returning null, so the forwarding operations need no checks of their own.
  if (!entries_) throw detector::dialup::MakeDialupError("No dial-up entries.");
  return *entries_;
}

std::vector<std::string> DialupEntriesControl::EntryNames() const {
  return entries_ ? entries_->EntryNames() : std::vector<std::string>{};
}

int DialupEntriesControl::Count() const { return entries_ ? entries_->Count() : 0; }

EntryDetails DialupEntriesControl::Details(int index) const {
  // Every value is read with the same index, passed through unchecked.
  const detector::dialup::EntryValues& values = Entries().Values();
  EntryDetails details;
  details.userName = values.UserName(index);
  details.password = values.Password(index);
  details.hasPassword = values.HasPassword(index);
  details.phoneNumber = values.PhoneNumber(index);
  details.deviceType = values.DeviceType(index);
  details.deviceName = values.DeviceName(index);
  details.state = values.State(index);
  details.error = values.Error(index);
  details.connected = values.IsConnected(index);
  return details;
}

void DialupEntriesControl::SetCredentials(int index, const std::string& userName,
                                          const std::string& password) {
  // Both writes go to the entries followed at the time of the call.
  Entries().Values().SetUserName(index, userName);
  Entries().Values().SetPassword(index, password);
}

void DialupEntriesControl::StoreDialValues(int index, bool removePassword) {
  Entries().Dialer().StoreDialValues(index, removePassword);
}

void DialupEntriesControl::Dial(int index) { Entries().Dialer().DialEntry(index); }

void DialupEntriesControl::HangUp(int index) { Entries().HangUpEntry(index); }

void DialupEntriesControl::ReloadList() {
  if (entries_) entries_->ReloadEntryList();
}

void DialupEntriesControl::RereadEntry(int index) { Entries().Dialer().RereadEntry(index); }

void DialupEntriesControl::OpenEntryEditor(int index) { Entries().OpenSystemEntryEditor(index); }

void DialupEntriesControl::OpenNewEntryDialog() {
  if (entries_) entries_->OpenSystemNewEntryDialog();
}

std::string DialupEntriesControl::ErrorText(std::uint32_t code) const {
  return entries_ ? entries_->Dialer().ErrorText(code) : std::string();
}

}  // namespace tallyra::dialpanel
