// The indexed reads and writes of the entries' values.
#include "tallyra/detector/dialup/EntryText.h"
#include "tallyra/detector/dialup/DialupEntries.h"

namespace tallyra::dialup {

template <class T>
T TRASControl::Read(int index, T TRASEntryItem::*field) const {
  std::lock_guard lock(lock_);
  return ItemAt(index).*field;
}

std::string TRASControl::EntryName(int i) const { return Read(i, &TRASEntryItem::EntryName); }
std::string TRASControl::PhoneNumber(int i) const { return Read(i, &TRASEntryItem::PhoneNumber); }
std::string TRASControl::CallbackNumber(int i) const {
  return Read(i, &TRASEntryItem::CallbackNumber);
}
std::string TRASControl::UserName(int i) const { return Read(i, &TRASEntryItem::UserName); }
std::string TRASControl::Password(int i) const { return Read(i, &TRASEntryItem::Password); }
std::string TRASControl::Domain(int i) const { return Read(i, &TRASEntryItem::Domain); }
std::string TRASControl::DeviceType(int i) const { return Read(i, &TRASEntryItem::DeviceType); }
std::string TRASControl::DeviceName(int i) const { return Read(i, &TRASEntryItem::DeviceName); }
bool TRASControl::HasPassword(int i) const { return Read(i, &TRASEntryItem::HasPassword); }
RasConnHandle TRASControl::hRasConn(int i) const { return Read(i, &TRASEntryItem::hRasConn); }
std::int32_t TRASControl::rasConnState(int i) const {
  return Read(i, &TRASEntryItem::rasConnState);
}
RasError TRASControl::rasConnError(int i) const { return Read(i, &TRASEntryItem::rasConnError); }
bool TRASControl::IsConnecting(int i) const { return Read(i, &TRASEntryItem::IsConnecting); }

const TRASMonitorThread* TRASControl::rasMonitor(int index) const {
  std::lock_guard lock(lock_);
  return ItemAt(index).rasMonitor.get();
}

bool TRASControl::rasMonitorActive(int index) const {
  std::lock_guard lock(lock_);
  return ItemAt(index).rasMonitorActive();
}

void TRASControl::WriteLimited(int index, std::string TRASEntryItem::*field, const char* name,
                               std::size_t limit, const std::string& value) {
  std::lock_guard lock(lock_);
  auto& item = ItemAt(index);
  if (PhonebookLength(value) > limit) {
    throw ControlError(std::string("Value assigned to ") + name + " is longer than " +
                       std::to_string(limit));
  }
  if (item.*field != value) item.*field = value;
}

void TRASControl::SetPhoneNumber(int i, const std::string& value) {
  WriteLimited(i, &TRASEntryItem::PhoneNumber, "PhoneNumber", kPhoneNumberLimit, value);
}
void TRASControl::SetCallbackNumber(int i, const std::string& value) {
  WriteLimited(i, &TRASEntryItem::CallbackNumber, "CallbackNumber", kCallbackNumberLimit, value);
}
void TRASControl::SetUserName(int i, const std::string& value) {
  WriteLimited(i, &TRASEntryItem::UserName, "UserName", kUserNameLimit, value);
}
void TRASControl::SetPassword(int i, const std::string& value) {
  WriteLimited(i, &TRASEntryItem::Password, "Password", kPasswordLimit, value);
}
void TRASControl::SetDomain(int i, const std::string& value) {
  WriteLimited(i, &TRASEntryItem::Domain, "Domain", kDomainLimit, value);
}

void TRASControl::SetHasPassword(int index, bool value) {
  std::lock_guard lock(lock_);
  ItemAt(index).HasPassword = value;
}

}  // namespace tallyra::dialup
