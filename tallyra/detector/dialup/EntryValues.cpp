/*
 * Gives indexed getters and setters over the shared table's entries, each holding the table's lock
 * for a single field. Reads go through one template over a member pointer. String writes go
 * through a length check in phonebook units. Nothing here reaches the phonebook.
 */
#include "tallyra/detector/dialup/EntryValues.h"

#include "tallyra/detector/dialup/DialupError.h"
#include "tallyra/detector/dialup/EntryText.h"

namespace tallyra::detector::dialup {

// Returns a copy taken under the lock, so the caller holds no reference into an entry that a list
// swap may replace.
template <class T>
T EntryValues::Read(int index, T DialupEntry::*field) const {
  std::lock_guard lock(table_.Lock());
  return table_.At(index).*field;
}

std::string EntryValues::EntryName(int i) const { return Read(i, &DialupEntry::name); }
std::string EntryValues::PhoneNumber(int i) const { return Read(i, &DialupEntry::phoneNumber); }
std::string EntryValues::CallbackNumber(int i) const {
  return Read(i, &DialupEntry::callbackNumber);
}
std::string EntryValues::UserName(int i) const { return Read(i, &DialupEntry::userName); }
std::string EntryValues::Password(int i) const { return Read(i, &DialupEntry::password); }
std::string EntryValues::Domain(int i) const { return Read(i, &DialupEntry::domain); }
std::string EntryValues::DeviceType(int i) const { return Read(i, &DialupEntry::deviceType); }
std::string EntryValues::DeviceName(int i) const { return Read(i, &DialupEntry::deviceName); }
bool EntryValues::HasPassword(int i) const { return Read(i, &DialupEntry::hasPassword); }
RasConnHandle EntryValues::Connection(int i) const { return Read(i, &DialupEntry::connection); }
std::int32_t EntryValues::State(int i) const { return Read(i, &DialupEntry::state); }
RasError EntryValues::Error(int i) const { return Read(i, &DialupEntry::error); }
bool EntryValues::IsConnected(int i) const { return Read(i, &DialupEntry::connected); }

// An ended run that is still attached counts as not dialling.
bool EntryValues::Dialling(int index) const {
  std::lock_guard lock(table_.Lock());
  return table_.At(index).Dialling();
}

// The index is checked before the length, so a bad index reports the index error. An over-long
// value throws before anything changes; for example, 16 units against the Domain limit of 15 is
// rejected.
void EntryValues::WriteLimited(int index, std::string DialupEntry::*field, const char* name,
                               std::size_t limit, const std::string& value) {
  std::lock_guard lock(table_.Lock());
  auto& entry = table_.At(index);
  if (PhonebookLength(value) > limit) {
    throw MakeDialupError(std::string("Value assigned to ") + name + " is longer than " +
                          std::to_string(limit));
  }
  if (entry.*field != value) entry.*field = value;
}

void EntryValues::SetPhoneNumber(int i, const std::string& value) {
  WriteLimited(i, &DialupEntry::phoneNumber, "PhoneNumber", kPhoneNumberLimit, value);
}
void EntryValues::SetCallbackNumber(int i, const std::string& value) {
  WriteLimited(i, &DialupEntry::callbackNumber, "CallbackNumber", kCallbackNumberLimit, value);
}
void EntryValues::SetUserName(int i, const std::string& value) {
  WriteLimited(i, &DialupEntry::userName, "UserName", kUserNameLimit, value);
}
void EntryValues::SetPassword(int i, const std::string& value) {
  WriteLimited(i, &DialupEntry::password, "Password", kPasswordLimit, value);
}
void EntryValues::SetDomain(int i, const std::string& value) {
  WriteLimited(i, &DialupEntry::domain, "Domain", kDomainLimit, value);
}

// Has no length check and changes memory only. A successful read of the dial values overwrites it
// with what the phonebook reports.
void EntryValues::SetHasPassword(int index, bool value) {
  std::lock_guard lock(table_.Lock());
  table_.At(index).hasPassword = value;
}

}  // namespace tallyra::detector::dialup
