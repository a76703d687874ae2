/*
 * Builds the entry list of DialupEntries and swaps it into the shared table. Phonebook names are
 * read into fresh entries. Under the table's lock, recorded states and running dials are carried
 * over before the swap. The file also serves snapshots and projected addresses for
 * DialupEntryList, and opens the system's edit and new-entry dialogs, each followed by a reload.
 * List access takes the table's lock, while the phonebook calls here run outside it.
 */
#include "tallyra/detector/dialup/DialupEntries.h"

#include <algorithm>
#include <exception>

#include "tallyra/detector/dialup/EntryText.h"

namespace tallyra::detector::dialup {

namespace {

constexpr std::size_t kEntryNameShown = 257;

}  // namespace

DialupEntries::DialupEntries(RasPhonebook& phonebook, UiThread& uiThread,
                             DialupEntryObserver& observer)
    : table_(phonebook, observer), polling_(table_, uiThread), dialer_(table_, uiThread) {
  ReloadEntryList();
}

// phonebookOwner_ is declared before table_, so it is set before table_ dereferences it.
DialupEntries::DialupEntries(std::shared_ptr<RasPhonebook> phonebook, UiThread& uiThread,
                             DialupEntryObserver& observer)
    : phonebookOwner_(std::move(phonebook)),
      table_(*phonebookOwner_, observer),
      polling_(table_, uiThread),
      dialer_(table_, uiThread) {
  ReloadEntryList();
}

// The entries are cleared last, under the table's lock. By then polling has stopped and the dials
// have been ended and waited for.
DialupEntries::~DialupEntries() {
  dialer_.EndDials();
  polling_.Stop();
  dialer_.EndDialsAndWait();
  std::lock_guard lock(table_.Lock());
  table_.Entries().clear();
}

void DialupEntries::ReloadEntryList() {
  std::vector<std::string> names;
  // A failed enumeration counts as no entries, so the table is replaced by an empty list.
  if (table_.Phonebook().EnumEntries(names) != kRasOk) names.clear();
  // Read once. It decides both whether fresh entries get a found connection and whether recorded
  // states carry over.
  const bool polling = polling_.Polling();

  std::vector<std::unique_ptr<DialupEntry>> list;
  list.reserve(10);
  std::vector<std::string> shown;
  std::exception_ptr failure;
  // A DialupError stops the loop. The entries built so far still replace the list, and the error
  // is rethrown only after the swap and the wake.
  try {
    for (const auto& name : names) {
      auto entry = std::make_unique<DialupEntry>();
      entry->name = name;
      EntryTable::Apply(*entry, table_.Read(name));
      if (polling) {
        auto found = table_.FindConnection(entry->name);
        entry->connection = found.handle;
        entry->state = found.status.state;
        entry->error = found.status.error;
        entry->deviceType = found.status.deviceType;
        entry->deviceName = found.status.deviceName;
      }
      // Shown names stay in the same order as `list`, one per entry.
      shown.push_back(TruncatePhonebookText(entry->name, kEntryNameShown));
      list.push_back(std::move(entry));
    }
  } catch (const DialupError&) {
    failure = std::current_exception();
  }
  {
    // Keeping and replacing happen under one lock hold, so other threads see the old list or the
    // new one, never a mix.
    std::lock_guard lock(table_.Lock());
    // Recorded states are applied first. KeepRunningDials then overwrites the state and error of a
    // dialling entry.
    if (polling) KeepRecordedStates(list);
    KeepRunningDials(list);
    table_.Replace(list, std::move(shown));
  }
  // Whatever `list` still holds after Replace is released here, outside the table's lock.
  list.clear();
  // The polling thread may be waiting for a wake after a cycle over an empty list.
  polling_.Wake();
  // On failure the observer is not told of the change.
  if (failure) std::rethrow_exception(failure);
  table_.Observer().EntryListChanged(*this);
}

// Entries match by name, first match. The connected index moves with its entry: old index 2 named
// "B" that is now first becomes 0. It becomes -1 when that entry is gone.
void DialupEntries::KeepRecordedStates(std::vector<std::unique_ptr<DialupEntry>>& fresh) {
  const auto& current = table_.Entries();
  int connectedIndex = -1;
  for (std::size_t i = 0; i < fresh.size(); ++i) {
    DialupEntry& entry = *fresh[i];
    auto old = std::find_if(current.begin(), current.end(),
                            [&](const auto& listed) { return listed->name == entry.name; });
    if (old == current.end()) continue;
    if (old - current.begin() == table_.ConnectedIndexLocked())
      connectedIndex = static_cast<int>(i);
    const DialupEntry& before = **old;
    // An Unknown recorded state means nothing was recorded, so the freshly found values stand.
    if (before.state == kRasStateUnknown) continue;
    entry.state = before.state;
    entry.error = before.error;
    entry.connected = before.connected;
  }
  table_.SetConnectedIndex(connectedIndex);
}

// Only entries still dialling are matched. The first dialling entry with the same name hands over
// its dial, so the old entry no longer holds it.
void DialupEntries::KeepRunningDials(std::vector<std::unique_ptr<DialupEntry>>& fresh) {
  auto& current = table_.Entries();
  for (auto& entry : fresh) {
    auto old = std::find_if(current.begin(), current.end(), [&](const auto& listed) {
      return listed->Dialling() && listed->name == entry->name;
    });
    if (old == current.end()) continue;
    DialupEntry& before = **old;
    entry->dial = std::move(before.dial);
    entry->connection = before.connection;
    entry->state = before.state;
    entry->error = before.error;
  }
}

// Copied under the lock, so the caller uses the result without holding it.
std::vector<DialupEntrySnapshot> DialupEntries::SnapshotEntries() const {
  std::lock_guard lock(table_.Lock());
  std::vector<DialupEntrySnapshot> snapshot;
  snapshot.reserve(table_.Entries().size());
  for (const auto& entry : table_.Entries()) {
    snapshot.push_back({entry->name, entry->deviceName, entry->connected});
  }
  return snapshot;
}

// Takes the first entry with this name and a non-zero connection. The handle is read under the
// lock, but the phonebook is queried after the lock is released. A handle of 0 or a failed query
// gives nullopt.
std::optional<std::string> DialupEntries::ProjectedIpAddress(const std::string& entryName) const {
  RasConnHandle handle = 0;
  {
    std::lock_guard lock(table_.Lock());
    for (const auto& entry : table_.Entries()) {
      if (entry->name == entryName && entry->connection != 0) {
        handle = entry->connection;
        break;
      }
    }
  }
  if (handle == 0) return std::nullopt;
  std::string address;
  if (table_.Phonebook().GetProjectedIpAddress(handle, address) != kRasOk) return std::nullopt;
  return address;
}

// The name is copied under the lock, and the dialog runs without it. The list is re-read only when
// the editor succeeds; on failure, a DialupError carries the dialer's error text.
void DialupEntries::OpenSystemEntryEditor(int index) {
  std::string name;
  {
    std::lock_guard lock(table_.Lock());
    name = table_.At(index, EntryTable::IndexCheck::Call).name;
  }
  if (auto code = table_.Phonebook().EditEntry(name); code != kRasOk) {
    throw MakeDialupError("OSEditEntry failed. " + dialer_.ErrorText(code));
  }
  ReloadEntryList();
}

// As with the editor, a failure throws without reloading.
void DialupEntries::OpenSystemNewEntryDialog() {
  if (auto code = table_.Phonebook().CreateEntry(); code != kRasOk) {
    throw MakeDialupError("OSAddEntry failed. " + dialer_.ErrorText(code));
  }
  ReloadEntryList();
}

}  // namespace tallyra::detector::dialup
