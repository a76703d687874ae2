#include "tallyra/detector/dialup/DialupEntries.h"

#include <algorithm>
#include <exception>

#include "tallyra/detector/dialup/EntryText.h"

namespace tallyra::detector::dialup {

namespace {

constexpr std::size_t kEntryNameShown = 257;

std::string ConnectionSearchText(RasError code, const std::string& platformText) {
  if (code == kRasNotEnoughMemory) return "ERROR_NOT_ENOUGH_MEMORY";
  if (code == kRasBufferTooSmall) return "ERROR_BUFFER_TOO_SMALL";
  return platformText;
}

}  // namespace

DialupEntries::DialupEntries(RasPhonebook& phonebook, UiThread& uiThread,
                             EntryStateHandler onEntryStateChanged,
                             EntryListHandler onEntryListChanged)
    : onEntryStateChanged(std::move(onEntryStateChanged)),
      onEntryListChanged(std::move(onEntryListChanged)),
      phonebook_(phonebook),
      ui_(uiThread) {
  entries_.reserve(10);
  ReloadEntryList();
}

DialupEntries::DialupEntries(std::shared_ptr<RasPhonebook> phonebook, UiThread& uiThread,
                             EntryStateHandler onEntryStateChanged,
                             EntryListHandler onEntryListChanged)
    : onEntryStateChanged(std::move(onEntryStateChanged)),
      onEntryListChanged(std::move(onEntryListChanged)),
      phonebookOwner_(std::move(phonebook)),
      phonebook_(*phonebookOwner_),
      ui_(uiThread) {
  entries_.reserve(10);
  ReloadEntryList();
}

DialupEntries::~DialupEntries() {
  {
    std::lock_guard lock(lock_);
    for (auto& entry : entries_) {
      if (entry->dialRelay) entry->dialRelay->Stop();
    }
  }
  if (pollingThread_) pollingThread_->StopAndWait();
  pollingThread_.reset();
  dialGate_->Close();
  std::lock_guard lock(lock_);
  entries_.clear();
}

DialupEntry& DialupEntries::EntryAt(int index, IndexCheck check) const {
  if (index < 0 || static_cast<std::size_t>(index) >= entries_.size()) {
    auto number = std::to_string(index);
    throw MakeDialupError(check == IndexCheck::Access ? "Index (" + number + ") out of bounds."
                                                      : "Index " + number + " out of bounds.");
  }
  return *entries_[static_cast<std::size_t>(index)];
}

int DialupEntries::Count() const {
  std::lock_guard lock(lock_);
  return static_cast<int>(entries_.size());
}

std::vector<std::string> DialupEntries::EntryNames() const {
  std::lock_guard lock(lock_);
  return entryNames_;
}

DialupEntries::PhonebookRead DialupEntries::ReadFromPhonebook(const std::string& entryName) const {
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

void DialupEntries::Apply(DialupEntry& entry, const PhonebookRead& read) {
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

DialupEntries::ConnectionFound DialupEntries::FindConnection(const std::string& entryName) const {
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

void DialupEntries::ReloadValues(int index) {
  std::string name;
  unsigned generation;
  {
    std::lock_guard lock(lock_);
    name = EntryAt(index).name;
    generation = listGeneration_;
  }
  auto read = ReadFromPhonebook(name);
  std::lock_guard lock(lock_);
  if (generation == listGeneration_) Apply(EntryAt(index), read);
}

void DialupEntries::ReloadEntryList() {
  std::vector<std::string> names;
  if (phonebook_.EnumEntries(names) != kRasOk) names.clear();
  const bool polling = Polling();

  std::vector<std::unique_ptr<DialupEntry>> list;
  list.reserve(10);
  std::vector<std::string> shown;
  std::exception_ptr failure;
  try {
    for (const auto& name : names) {
      auto entry = std::make_unique<DialupEntry>();
      entry->name = name;
      Apply(*entry, ReadFromPhonebook(name));
      if (polling) {
        auto found = FindConnection(entry->name);
        entry->connection = found.handle;
        entry->state = found.status.state;
        entry->error = found.status.error;
        entry->deviceType = found.status.deviceType;
        entry->deviceName = found.status.deviceName;
      }
      shown.push_back(TruncatePhonebookText(entry->name, kEntryNameShown));
      list.push_back(std::move(entry));
    }
  } catch (const DialupError&) {
    failure = std::current_exception();
  }
  {
    std::lock_guard lock(lock_);
    if (polling) KeepRecordedStates(list);
    KeepRunningDials(list);
    entries_.swap(list);
    entryNames_ = std::move(shown);
    ++listGeneration_;
  }
  list.clear();  // the old items, their relays stopped and joined
  if (pollingThread_) pollingThread_->Wake();
  if (failure) std::rethrow_exception(failure);
  if (onEntryListChanged) onEntryListChanged(*this);
}

void DialupEntries::KeepRecordedStates(std::vector<std::unique_ptr<DialupEntry>>& fresh) {
  int connectedIndex = -1;
  for (std::size_t i = 0; i < fresh.size(); ++i) {
    DialupEntry& entry = *fresh[i];
    auto old = std::find_if(entries_.begin(), entries_.end(),
                            [&](const auto& listed) { return listed->name == entry.name; });
    if (old == entries_.end()) continue;
    if (old - entries_.begin() == connectedIndex_) connectedIndex = static_cast<int>(i);
    const DialupEntry& before = **old;
    if (before.state == kRasStateUnknown) continue;
    entry.state = before.state;
    entry.error = before.error;
    entry.connected = before.connected;
  }
  connectedIndex_ = connectedIndex;
}

void DialupEntries::KeepRunningDials(std::vector<std::unique_ptr<DialupEntry>>& fresh) {
  for (auto& entry : fresh) {
    auto old = std::find_if(entries_.begin(), entries_.end(), [&](const auto& listed) {
      return listed->DialRelayActive() && listed->name == entry->name;
    });
    if (old == entries_.end()) continue;
    DialupEntry& before = **old;
    entry->dialRelay = std::move(before.dialRelay);
    entry->connection = before.connection;
    entry->state = before.state;
    entry->error = before.error;
  }
}

void DialupEntries::RecordStateChange(const void* sender, int index, std::int32_t state,
                                      RasError error) {
  {
    std::lock_guard lock(lock_);
    if (index >= 0 && static_cast<std::size_t>(index) < entries_.size()) {
      auto& entry = *entries_[static_cast<std::size_t>(index)];
      entry.state = state;
      entry.connected = state == kRasConnected;
      if (entry.connected && entry.dialRelay) entry.dialRelay->Stop();
    }
    connectedIndex_ = state == kRasConnected ? index : -1;
  }
  if (onEntryStateChanged) onEntryStateChanged(sender, index, state, error);
}

std::vector<DialupEntrySnapshot> DialupEntries::SnapshotEntries() const {
  std::lock_guard lock(lock_);
  std::vector<DialupEntrySnapshot> snapshot;
  snapshot.reserve(entries_.size());
  for (const auto& entry : entries_) {
    snapshot.push_back({entry->name, entry->deviceName, entry->connected});
  }
  return snapshot;
}

std::optional<std::string> DialupEntries::ProjectedIpAddress(const std::string& entryName) const {
  RasConnHandle handle = 0;
  {
    std::lock_guard lock(lock_);
    for (const auto& entry : entries_) {
      if (entry->name == entryName && entry->connection != 0) {
        handle = entry->connection;
        break;
      }
    }
  }
  if (handle == 0) return std::nullopt;
  std::string address;
  if (phonebook_.GetProjectedIpAddress(handle, address) != kRasOk) return std::nullopt;
  return address;
}

int DialupEntries::ConnectedEntryIndex() const {
  std::lock_guard lock(lock_);
  return connectedIndex_;
}

}  // namespace tallyra::detector::dialup
