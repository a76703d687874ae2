// The indexed reads and writes of the entries' values.
#include "tallyra/detector/dialup/DialupEntries.h"
#include "tallyra/detector/dialup/EntryText.h"

namespace tallyra::detector::dialup {

// Copies one field of the entry at `index` through a member pointer while lock_ is held. The
// caller gets a value, not a reference into the list. EntryAt decides what an out-of-range index
// does.
template <class T>
T DialupEntries::Read(int index, T DialupEntry::*field) const {
  std::lock_guard lock(lock_);
  return EntryAt(index).*field;
}

// Each getter locks separately, so two getters in a row may read different states of the same
// entry.
std::string DialupEntries::EntryName(int i) const { return Read(i, &DialupEntry::name); }
std::string DialupEntries::PhoneNumber(int i) const { return Read(i, &DialupEntry::phoneNumber); }
std::string DialupEntries::CallbackNumber(int i) const {
  return Read(i, &DialupEntry::callbackNumber);
}
std::string DialupEntries::UserName(int i) const { return Read(i, &DialupEntry::userName); }
std::string DialupEntries::Password(int i) const { return Read(i, &DialupEntry::password); }
std::string DialupEntries::Domain(int i) const { return Read(i, &DialupEntry::domain); }
std::string DialupEntries::DeviceType(int i) const { return Read(i, &DialupEntry::deviceType); }
std::string DialupEntries::DeviceName(int i) const { return Read(i, &DialupEntry::deviceName); }
bool DialupEntries::HasPassword(int i) const { return Read(i, &DialupEntry::hasPassword); }
RasConnHandle DialupEntries::Connection(int i) const { return Read(i, &DialupEntry::connection); }
std::int32_t DialupEntries::State(int i) const { return Read(i, &DialupEntry::state); }
RasError DialupEntries::Error(int i) const { return Read(i, &DialupEntry::error); }
bool DialupEntries::IsConnected(int i) const { return Read(i, &DialupEntry::connected); }

// The pointer comes from the entry's unique_ptr and is returned after the lock is released. It is
// usable only while the entry still owns that relay.
const DialRelayThread* DialupEntries::DialRelay(int index) const {
  std::lock_guard lock(lock_);
  return EntryAt(index).dialRelay.get();
}

bool DialupEntries::DialRelayActive(int index) const {
  std::lock_guard lock(lock_);
  return EntryAt(index).DialRelayActive();
}

// Length is measured by PhonebookLength and checked against `limit` under the lock. A value
// exactly at the limit passes. A longer value throws a DialupError naming the field, and the entry
// is left unchanged.
void DialupEntries::WriteLimited(int index, std::string DialupEntry::*field, const char* name,
                                 std::size_t limit, const std::string& value) {
  std::lock_guard lock(lock_);
  auto& entry = EntryAt(index);
  if (PhonebookLength(value) > limit) {
    throw MakeDialupError(std::string("Value assigned to ") + name + " is longer than " +
                          std::to_string(limit));
  }
  // An equal value leaves the stored string untouched.
  if (entry.*field != value) entry.*field = value;
}

// Each setter pairs its field with its own name for the error text and its own length limit.
void DialupEntries::SetPhoneNumber(int i, const std::string& value) {
  WriteLimited(i, &DialupEntry::phoneNumber, "PhoneNumber", kPhoneNumberLimit, value);
}
void DialupEntries::SetCallbackNumber(int i, const std::string& value) {
  WriteLimited(i, &DialupEntry::callbackNumber, "CallbackNumber", kCallbackNumberLimit, value);
}
void DialupEntries::SetUserName(int i, const std::string& value) {
  WriteLimited(i, &DialupEntry::userName, "UserName", kUserNameLimit, value);
}
void DialupEntries::SetPassword(int i, const std::string& value) {
  WriteLimited(i, &DialupEntry::password, "Password", kPasswordLimit, value);
}
void DialupEntries::SetDomain(int i, const std::string& value) {
  WriteLimited(i, &DialupEntry::domain, "Domain", kDomainLimit, value);
}

// No limit applies, so setting the flag never throws here.
void DialupEntries::SetHasPassword(int index, bool value) {
  std::lock_guard lock(lock_);
  EntryAt(index).hasPassword = value;
}

}  // namespace tallyra::detector::dialup
