#include "tallyra/detector/dialup/DialupEntries.h"

#include <algorithm>
#include <exception>

#include "tallyra/detector/dialup/EntryText.h"

namespace tallyra::dialup {

namespace {

constexpr std::size_t kEntryNameShown = 257;

std::string ConnectionSearchText(RasError code, const std::string& platformText) {
  if (code == kRasNotEnoughMemory) return "ERROR_NOT_ENOUGH_MEMORY";
  if (code == kRasBufferTooSmall) return "ERROR_BUFFER_TOO_SMALL";
  return platformText;
}

}  // namespace

TRASControl::TRASControl(RasPhonebook& phonebook, UiThread& uiThread, TConnectingEvent onConnecting,
                         TLinkListChangeEvent onLinkListChange)
    : OnConnecting(std::move(onConnecting)),
      OnLinkListChange(std::move(onLinkListChange)),
      phonebook_(phonebook),
      ui_(uiThread) {
  FEntryList.reserve(10);
  LoadRASEntryList();
}

TRASControl::TRASControl(std::shared_ptr<RasPhonebook> phonebook, UiThread& uiThread,
                         TConnectingEvent onConnecting, TLinkListChangeEvent onLinkListChange)
    : OnConnecting(std::move(onConnecting)),
      OnLinkListChange(std::move(onLinkListChange)),
      phonebookOwner_(std::move(phonebook)),
      phonebook_(*phonebookOwner_),
      ui_(uiThread) {
  FEntryList.reserve(10);
  LoadRASEntryList();
}

TRASControl::~TRASControl() {
  {
    std::lock_guard lock(lock_);
    for (auto& item : FEntryList) {
      if (item->rasMonitor) item->rasMonitor->Stop();
    }
  }
  if (poller_) poller_->StopAndWait();
  poller_.reset();
  dialGate_->Close();
  std::lock_guard lock(lock_);
  FEntryList.clear();
}

TRASEntryItem& TRASControl::ItemAt(int index, IndexCheck check) const {
  if (index < 0 || static_cast<std::size_t>(index) >= FEntryList.size()) {
    auto number = std::to_string(index);
    throw ControlError(check == IndexCheck::Access ? "Index (" + number + ") out of bounds."
                                                   : "Index " + number + " out of bounds.");
  }
  return *FEntryList[static_cast<std::size_t>(index)];
}

int TRASControl::Count() const {
  std::lock_guard lock(lock_);
  return static_cast<int>(FEntryList.size());
}

std::vector<std::string> TRASControl::EntryNames() const {
  std::lock_guard lock(lock_);
  return entryNames_;
}

TRASControl::PhonebookRead TRASControl::ReadFromPhonebook(const std::string& entryName) const {
  PhonebookRead read;
  read.dial.entryName = entryName;
  read.dialRead = phonebook_.GetEntryDialParams(read.dial, read.hasPassword) == kRasOk;
  try {
    read.propertiesRead = phonebook_.GetEntryProperties(entryName, read.properties) == kRasOk;
  } catch (const ERASControlError&) {
    // The entry properties could not be bound; like any failed read of one
    // entry this goes unreported and the entry keeps its values.
  }
  return read;
}

void TRASControl::Apply(TRASEntryItem& item, const PhonebookRead& read) {
  if (read.dialRead) {
    item.EntryName = read.dial.entryName;
    item.CallbackNumber = read.dial.callbackNumber;
    item.UserName = read.dial.userName;
    if (!item.RemovePassword) item.Password = read.dial.password;
    item.Domain = read.dial.domain;
    item.HasPassword = read.hasPassword;
  }
  if (read.propertiesRead) {
    item.PhoneNumber = read.properties.localPhoneNumber;
    item.DeviceType = read.properties.deviceType;
    item.DeviceName = read.properties.deviceName;
  }
}

TRASControl::ConnectionFound TRASControl::FindConnection(const std::string& entryName) const {
  std::vector<RasConnectionRecord> connections;
  if (auto code = phonebook_.EnumConnections(connections); code != kRasOk) {
    throw ERASControlError("RAS: " + ConnectionSearchText(code, phonebook_.ErrorString(code)));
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

void TRASControl::RereadEntry(int index) {
  std::string name;
  unsigned generation;
  {
    std::lock_guard lock(lock_);
    name = ItemAt(index).EntryName;
    generation = listGeneration_;
  }
  auto read = ReadFromPhonebook(name);
  std::lock_guard lock(lock_);
  if (generation == listGeneration_) Apply(ItemAt(index), read);
}

void TRASControl::LoadRASEntryList() {
  std::vector<std::string> names;
  if (phonebook_.EnumEntries(names) != kRasOk) names.clear();
  bool monitor = MonitorConn();

  std::vector<std::unique_ptr<TRASEntryItem>> list;
  list.reserve(10);
  std::vector<std::string> shown;
  std::exception_ptr failure;
  try {
    for (const auto& name : names) {
      auto item = std::make_unique<TRASEntryItem>();
      item->EntryName = name;
      Apply(*item, ReadFromPhonebook(name));
      if (monitor) {
        auto found = FindConnection(item->EntryName);
        item->hRasConn = found.handle;
        item->rasConnState = found.status.state;
        item->rasConnError = found.status.error;
        item->DeviceType = found.status.deviceType;
        item->DeviceName = found.status.deviceName;
      }
      shown.push_back(TruncatePhonebookText(item->EntryName, kEntryNameShown));
      list.push_back(std::move(item));
    }
  } catch (const ERASControlError&) {
    failure = std::current_exception();
  }
  {
    std::lock_guard lock(lock_);
    if (monitor) KeepRecordedStates(list);
    FEntryList.swap(list);
    entryNames_ = std::move(shown);
    ++listGeneration_;
  }
  list.clear();  // the old items, their relays stopped and joined
  if (failure) std::rethrow_exception(failure);
  if (OnLinkListChange) OnLinkListChange(*this);
}

void TRASControl::KeepRecordedStates(std::vector<std::unique_ptr<TRASEntryItem>>& fresh) {
  int connectedIndex = -1;
  for (std::size_t i = 0; i < fresh.size(); ++i) {
    TRASEntryItem& item = *fresh[i];
    auto old = std::find_if(FEntryList.begin(), FEntryList.end(), [&](const auto& listed) {
      return listed->EntryName == item.EntryName;
    });
    if (old == FEntryList.end()) continue;
    if (old - FEntryList.begin() == rasIndex_) connectedIndex = static_cast<int>(i);
    const TRASEntryItem& before = **old;
    if (before.rasConnState == kRasStateUnknown) continue;
    item.rasConnState = before.rasConnState;
    item.rasConnError = before.rasConnError;
    item.IsConnecting = before.IsConnecting;
  }
  rasIndex_ = connectedIndex;
}

void TRASControl::DoConnectionStatusChange(const void* sender, int index, std::int32_t state,
                                           RasError error) {
  {
    std::lock_guard lock(lock_);
    if (index >= 0 && static_cast<std::size_t>(index) < FEntryList.size()) {
      auto& item = *FEntryList[static_cast<std::size_t>(index)];
      item.rasConnState = state;
      item.IsConnecting = state == kRasConnected;
      if (item.IsConnecting && item.rasMonitor) item.rasMonitor->Stop();
    }
    rasIndex_ = state == kRasConnected ? index : -1;
  }
  if (OnConnecting) OnConnecting(sender, index, state, error);
}

std::vector<DialupEntrySnapshot> TRASControl::EntrySnapshot() const {
  std::lock_guard lock(lock_);
  std::vector<DialupEntrySnapshot> entries;
  entries.reserve(FEntryList.size());
  for (const auto& item : FEntryList) {
    entries.push_back({item->EntryName, item->DeviceName, item->IsConnecting});
  }
  return entries;
}

std::optional<std::string> TRASControl::ProjectedIpAddress(const std::string& entryName) const {
  RasConnHandle handle = 0;
  {
    std::lock_guard lock(lock_);
    for (const auto& item : FEntryList) {
      if (item->EntryName == entryName && item->hRasConn != 0) {
        handle = item->hRasConn;
        break;
      }
    }
  }
  if (handle == 0) return std::nullopt;
  std::string address;
  if (phonebook_.GetProjectedIpAddress(handle, address) != kRasOk) return std::nullopt;
  return address;
}

int TRASControl::RASIndex() const {
  std::lock_guard lock(lock_);
  return rasIndex_;
}

}  // namespace tallyra::dialup
