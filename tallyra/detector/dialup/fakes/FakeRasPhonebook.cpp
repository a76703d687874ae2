/*
 * Keeps phonebook entries, live connections and dial callbacks in memory behind one mutex, and
 * answers the RasPhonebook calls from them. Tests seed state with AddEntry, Connect and
 * SetProjectedAddress, and script failures with Fail. They then drive a dial by calling
 * FireDialState with the handle that Dial returned. SetEntryDialParams, Dial, HangUp and
 * EnumConnections log their call before any scripted failure is taken, so failed attempts still
 * show through StoreCalls, DialCalls, HangUpCalls and EnumConnectionsCalls.
 */
#include "tallyra/detector/dialup/fakes/FakeRasPhonebook.h"

namespace tallyra::detector::dialup::fakes {

void FakeRasPhonebook::AddEntry(Entry entry) {
  std::lock_guard lock(mutex_);
  entries_.push_back(std::move(entry));
}

// The caller must hold mutex_; Connect and Dial lock first. Handles come from a counter that only
// goes up, so each handle differs from the ones before it. A connection whose name has no entry
// keeps the "modem"/"Fake Modem" device; one with an entry takes the entry's device.
RasConnHandle FakeRasPhonebook::AddConnection(const std::string& entryName, std::int32_t state) {
  auto handle = nextHandle_++;
  Connection connection{entryName, {state, 0, "modem", "Fake Modem"}, {}};
  if (auto* entry = EntryNamed(entryName)) {
    connection.status.deviceType = entry->deviceType;
    connection.status.deviceName = entry->deviceName;
  }
  connections_[handle] = connection;
  return handle;
}

RasConnHandle FakeRasPhonebook::Connect(const std::string& entryName, std::int32_t state) {
  std::lock_guard lock(mutex_);
  return AddConnection(entryName, state);
}

void FakeRasPhonebook::Drop(RasConnHandle handle) {
  std::lock_guard lock(mutex_);
  connections_.erase(handle);
}

// The callback is copied under the lock and called after the lock is released, so it may call back
// into this phonebook without deadlocking on mutex_. The status changes only for a live
// connection, but the callback is looked up either way. callbacks_.at throws std::out_of_range for
// a handle that Dial did not create, such as one from Connect. Handles that were dropped or hung
// up still have their callbacks, since neither erases callbacks_.
void FakeRasPhonebook::FireDialState(RasConnHandle handle, std::int32_t state, RasError error) {
  RasDialCallback callback;
  {
    std::lock_guard lock(mutex_);
    if (auto it = connections_.find(handle); it != connections_.end()) {
      it->second.status.state = state;
      it->second.status.error = error;
    }
    callback = callbacks_.at(handle);
  }
  callback(handle, state, error);
}

void FakeRasPhonebook::SetErrorText(RasError code, std::string text) {
  std::lock_guard lock(mutex_);
  errorTexts_[code] = std::move(text);
}

// Replaces any earlier script for the operation. TakeFailure counts times down by one per call:
// times 2 makes the next two calls fail and the third succeed.
void FakeRasPhonebook::Fail(Operation operation, RasError code, int times) {
  std::lock_guard lock(mutex_);
  failures_[operation] = {code, times};
}

// at() throws std::out_of_range for a handle with no connection. An empty address keeps
// GetProjectedIpAddress failing.
void FakeRasPhonebook::SetProjectedAddress(RasConnHandle handle, std::string address) {
  std::lock_guard lock(mutex_);
  connections_.at(handle).address = std::move(address);
}

std::vector<FakeRasPhonebook::StoreCall> FakeRasPhonebook::StoreCalls() const {
  std::lock_guard lock(mutex_);
  return storeCalls_;
}
std::vector<RasDialValues> FakeRasPhonebook::DialCalls() const {
  std::lock_guard lock(mutex_);
  return dialCalls_;
}
std::vector<RasConnHandle> FakeRasPhonebook::HangUpCalls() const {
  std::lock_guard lock(mutex_);
  return hangUpCalls_;
}
int FakeRasPhonebook::EnumConnectionsCalls() const {
  std::lock_guard lock(mutex_);
  return enumConnectionsCalls_;
}
bool FakeRasPhonebook::HasDialCallback(RasConnHandle handle) const {
  std::lock_guard lock(mutex_);
  return callbacks_.count(handle) != 0;
}

// Linear search, so with duplicate names the entry added first wins. The pointer is into entries_,
// and a later AddEntry that grows the vector can invalidate it.
const FakeRasPhonebook::Entry* FakeRasPhonebook::FindEntry(const std::string& name) const {
  for (const auto& entry : entries_) {
    if (entry.values.entryName == name) return &entry;
  }
  return nullptr;
}

// Dropping const is sound here because FindEntry points into this object's non-const entries_.
FakeRasPhonebook::Entry* FakeRasPhonebook::EntryNamed(const std::string& name) {
  return const_cast<Entry*>(FindEntry(name));
}

// The caller holds mutex_. For an operation never scripted, operator[] inserts a Failure with
// times 0, which yields kRasOk.
RasError FakeRasPhonebook::TakeFailure(Operation operation) {
  auto& failure = failures_[operation];
  if (failure.times <= 0) return kRasOk;
  --failure.times;
  return failure.code;
}

// When a failure is scripted, names is left as it was.
RasError FakeRasPhonebook::EnumEntries(std::vector<std::string>& names) {
  std::lock_guard lock(mutex_);
  if (auto code = TakeFailure(Operation::EnumEntries)) return code;
  names.clear();
  for (const auto& entry : entries_) names.push_back(entry.values.entryName);
  return kRasOk;
}

// Only values.entryName is read on input; the rest of values is overwritten from the entry.
RasError FakeRasPhonebook::GetEntryDialParams(RasDialValues& values, bool& hasPassword) {
  std::lock_guard lock(mutex_);
  const auto* entry = EntryNamed(values.entryName);
  if (!entry) return 623;  // the phonebook has no such entry
  values = entry->values;
  values.phoneNumber.clear();  // the dial parameters carry no phone number of the entry
  hasPassword = entry->hasPassword;
  return kRasOk;
}

RasError FakeRasPhonebook::GetEntryProperties(const std::string& entryName,
                                              RasEntryProperties& out) {
  std::lock_guard lock(mutex_);
  const auto* entry = EntryNamed(entryName);
  if (!entry) return 623;
  // The entry's values.phoneNumber serves here as the local phone number.
  out = {entry->values.phoneNumber, entry->deviceType, entry->deviceName};
  return kRasOk;
}

RasError FakeRasPhonebook::SetEntryDialParams(const RasDialValues& values, bool removePassword) {
  std::lock_guard lock(mutex_);
  // Logged before the scripted failure, so a failed store still shows in StoreCalls.
  storeCalls_.push_back({values, removePassword});
  if (auto code = TakeFailure(Operation::SetEntryDialParams)) return code;
  auto* entry = EntryNamed(values.entryName);
  if (!entry) return 623;
  // Saved because the next assignment replaces all of the entry's values, phone number included.
  auto phone = entry->values.phoneNumber;
  entry->values = values;
  entry->values.phoneNumber = phone;  // the local phone number lives in the properties
  if (removePassword) entry->values.password.clear();
  // Removing clears the stored password and marks none. Otherwise hasPassword becomes true even
  // when values.password is empty.
  entry->hasPassword = !removePassword;
  return kRasOk;
}

RasError FakeRasPhonebook::Dial(const RasDialValues& values, RasDialCallback callback,
                                RasConnHandle& handle) {
  std::lock_guard lock(mutex_);
  dialCalls_.push_back(values);
  // The connection (state 0) and its callback are added before the scripted failure is taken. A
  // failed Dial therefore still leaves both, and FireDialState works on its handle.
  handle = AddConnection(values.entryName, 0);
  callbacks_[handle] = std::move(callback);
  return TakeFailure(Operation::Dial);
}

RasError FakeRasPhonebook::HangUp(RasConnHandle handle) {
  std::lock_guard lock(mutex_);
  hangUpCalls_.push_back(handle);
  // A scripted failure leaves the connection in place; the handle is logged either way.
  if (auto code = TakeFailure(Operation::HangUp)) return code;
  // erase returns 0 for an unknown or already dropped handle.
  if (connections_.erase(handle) == 0) return kRasInvalidHandle;
  return kRasOk;
}

RasError FakeRasPhonebook::EnumConnections(std::vector<RasConnectionRecord>& connections) {
  std::lock_guard lock(mutex_);
  // Counted before the failure, so failed polls count too.
  ++enumConnectionsCalls_;
  if (auto code = TakeFailure(Operation::EnumConnections)) return code;
  connections.clear();
  // std::map walks in handle order, so connections come out in the order they were made.
  for (const auto& [handle, connection] : connections_) {
    connections.push_back({handle, connection.entryName});
  }
  return kRasOk;
}

RasError FakeRasPhonebook::GetConnectStatus(RasConnHandle handle, RasConnectionStatus& status) {
  std::lock_guard lock(mutex_);
  auto it = connections_.find(handle);
  if (it == connections_.end()) return kRasInvalidHandle;
  status = it->second.status;
  return kRasOk;
}

RasError FakeRasPhonebook::GetProjectedIpAddress(RasConnHandle handle, std::string& address) {
  std::lock_guard lock(mutex_);
  auto it = connections_.find(handle);
  // A connection without a set address reports the same error as an unknown handle.
  if (it == connections_.end() || it->second.address.empty()) return kRasInvalidHandle;
  address = it->second.address;
  return kRasOk;
}

std::string FakeRasPhonebook::ErrorString(RasError code) {
  std::lock_guard lock(mutex_);
  auto it = errorTexts_.find(code);
  // A code never given a text yields an empty string.
  return it == errorTexts_.end() ? std::string() : it->second;
}

// Both dialogs share Operation::Dialogs. The entry name is ignored, and success means only that no
// failure is scripted.
RasError FakeRasPhonebook::EditEntry(const std::string&) {
  std::lock_guard lock(mutex_);
  return TakeFailure(Operation::Dialogs);
}

RasError FakeRasPhonebook::CreateEntry() {
  std::lock_guard lock(mutex_);
  return TakeFailure(Operation::Dialogs);
}

}  // namespace tallyra::detector::dialup::fakes
