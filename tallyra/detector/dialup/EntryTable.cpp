/*
 * Holds the shared entry list and gives bounds-checked access to it, list swaps that count a
 * generation, phonebook reads applied to one entry, the search for an entry's live connection, and
 * the recording of state changes for the observer. Phonebook reads run without the lock. They are
 * keyed to a generation taken under it, so a Replace in between makes the read be dropped rather
 * than written into whatever entry now sits at that index.
 */
#include "tallyra/detector/dialup/EntryTable.h"

#include "tallyra/detector/dialup/DialupError.h"

namespace tallyra::detector::dialup {
namespace {

// For these two codes the reported text is the code's name, not the system's text.
std::string ConnectionSearchText(RasError code, const std::string& platformText) {
  if (code == kRasNotEnoughMemory) return "ERROR_NOT_ENOUGH_MEMORY";
  if (code == kRasBufferTooSmall) return "ERROR_BUFFER_TOO_SMALL";
  return platformText;
}

}  // namespace

// Both checks reject negative indexes too and differ only in the message: for index 3, Access
// gives "Index (3) out of bounds." and Call gives "Index 3 out of bounds.".
DialupEntry& EntryTable::At(int index, IndexCheck check) const {
  if (index < 0 || static_cast<std::size_t>(index) >= entries_.size()) {
    auto number = std::to_string(index);
    throw MakeDialupError(check == IndexCheck::Access ? "Index (" + number + ") out of bounds."
                                                      : "Index " + number + " out of bounds.");
  }
  return *entries_[static_cast<std::size_t>(index)];
}

// Swapping leaves the previous entries in `fresh` for the caller, and the generation bump makes
// every read keyed to the old generation stale.
void EntryTable::Replace(std::vector<std::unique_ptr<DialupEntry>>& fresh,
                         std::vector<std::string> names) {
  entries_.swap(fresh);
  names_ = std::move(names);
  ++generation_;
}

int EntryTable::Count() const {
  std::lock_guard lock(lock_);
  return static_cast<int>(entries_.size());
}

std::vector<std::string> EntryTable::Names() const {
  std::lock_guard lock(lock_);
  return names_;
}

int EntryTable::ConnectedIndex() const {
  std::lock_guard lock(lock_);
  return connectedIndex_;
}

// The two halves succeed or fail separately, so a failed dial-values read still lets the
// properties apply, and the reverse.
EntryTable::PhonebookRead EntryTable::Read(const std::string& entryName) const {
  PhonebookRead read;
  read.dial.entryName = entryName;
  read.dialRead = phonebook_.GetEntryDialParams(read.dial, read.hasPassword) == kRasOk;
  try {
    read.propertiesRead = phonebook_.GetEntryProperties(entryName, read.properties) == kRasOk;
  } catch (const DialupError&) {
    // The entry properties could not be bound; like any failed read of one
    // entry this goes unreported and the entry keeps its values.
  }
  return read;
}

// Only the halves that were read are copied. The phone number comes from the properties, not from
// the dial values.
void EntryTable::Apply(DialupEntry& entry, const PhonebookRead& read) {
  if (read.dialRead) {
    entry.name = read.dial.entryName;
    entry.callbackNumber = read.dial.callbackNumber;
    entry.userName = read.dial.userName;
    if (!entry.removePassword) entry.password = read.dial.password;
    entry.domain = read.dial.domain;
    entry.hasPassword = read.hasPassword;
  }
  if (read.propertiesRead) {
    entry.phoneNumber = read.properties.localPhoneNumber;
    entry.deviceType = read.properties.deviceType;
    entry.deviceName = read.properties.deviceName;
  }
}

// Only the first connection with a matching name is examined. If it has no match, or its status
// cannot be read, the result keeps no handle and the Disconnected state. Listing errors carry a
// "RAS: " prefix instead of the entries' own prefix.
EntryTable::ConnectionFound EntryTable::FindConnection(const std::string& entryName) const {
  std::vector<RasConnectionRecord> connections;
  if (auto code = phonebook_.EnumConnections(connections); code != kRasOk) {
    throw DialupError("RAS: " + ConnectionSearchText(code, phonebook_.ErrorString(code)));
  }
  ConnectionFound found;
  for (const auto& connection : connections) {
    if (connection.entryName != entryName) continue;
    RasConnectionStatus status;
    // A connection that ended between the two calls counts as none.
    if (phonebook_.GetConnectStatus(connection.handle, status) == kRasOk) {
      found.handle = connection.handle;
      found.status = status;
    }
    break;
  }
  return found;
}

// Example: the name is taken at generation 4, the list is re-read to 5 during the phonebook call,
// and the result is dropped. With the generation unchanged, the index is still valid when it is
// applied.
void EntryTable::ReloadValues(int index) {
  std::string name;
  unsigned generation;
  {
    std::lock_guard lock(lock_);
    name = At(index).name;
    generation = generation_;
  }
  auto read = Read(name);
  std::lock_guard lock(lock_);
  if (generation == generation_) Apply(At(index), read);
}

// An out-of-range index still updates connectedIndex_ and still reaches the observer.
void EntryTable::RecordStateChange(int index, std::int32_t state, RasError error) {
  {
    std::lock_guard lock(lock_);
    if (index >= 0 && static_cast<std::size_t>(index) < entries_.size()) {
      auto& entry = *entries_[static_cast<std::size_t>(index)];
      entry.state = state;
      entry.connected = state == kRasConnected;
      // Reaching Connected ends the dial's run, so its queued state changes are cancelled and
      // polling, which skips dialling entries, takes over the entry.
      if (entry.connected && entry.dial) entry.dial->End();
    }
    // Follows the latest change only: Connected sets it to this index, and any other state sets it
    // to -1.
    connectedIndex_ = state == kRasConnected ? index : -1;
  }
  // Called after the lock is released, because the lock is not recursive and the observer may call
  // back into the table.
  observer_.EntryStateChanged(index, state, error);
}

}  // namespace tallyra::detector::dialup
