// Dialling, hanging up, storing the dial values and the system's dialogs.
#include "tallyra/detector/dialup/DialupEntries.h"
#include "tallyra/detector/dialup/EntryText.h"

namespace tallyra::detector::dialup {

void DialupEntries::DialEntry(int index) {
  RasDialValues values;
  bool removePassword;
  {
    std::lock_guard lock(lock_);
    auto& entry = EntryAt(index);
    if (entry.state == kRasConnected) throw MakeDialupError("Entry is already connected.");
    entry.connected = false;
    values = entry.DialValues();
    removePassword = entry.removePassword;
  }
  // The dial itself always gets the password; the phonebook keeps it only
  // when the user did not ask otherwise.
  if (auto code = phonebook_.SetEntryDialParams(values, removePassword); code != kRasOk) {
    auto text = ErrorText(code);
    HangUpAfterFailure(index);
    throw MakeDialupError("Dial failed with message: " + text);
  }

  RasError code;
  {
    std::lock_guard start(dialStart_);
    {
      std::lock_guard lock(lock_);
      EntryAt(index).dialRelay = std::make_unique<DialRelayThread>();
    }
    auto gate = dialGate_;
    auto callback = [this, gate](RasConnHandle handle, std::int32_t state, RasError error) {
      if (!gate->Enter()) return;
      try {
        OnDialState(handle, state, error);
      } catch (...) {
        // Nothing may escape into the system's thread.
      }
      gate->Leave();
    };
    RasConnHandle handle = 0;
    code = phonebook_.Dial(values, callback, handle);
    std::lock_guard lock(lock_);
    EntryAt(index).connection = handle;
  }
  if (code != kRasOk) {
    auto text =
        code == kRasNotEnoughMemory ? std::string("Not enough memory.") : TrimText(ErrorText(code));
    HangUpAfterFailure(index);
    throw MakeDialupError("Dial failed. " + text);
  }
}

void DialupEntries::OnDialState(RasConnHandle handle, std::int32_t state, RasError error) {
  { std::lock_guard started(dialStart_); }
  for (int index = 0; index < Count(); ++index) {
    const DialRelayThread* relay = nullptr;
    std::stop_token stop;
    try {
      ReloadValues(index);
      std::lock_guard lock(lock_);
      auto& entry = EntryAt(index);
      if (handle == 0 || entry.connection != handle) continue;
      entry.state = state;
      entry.error = error;
      if (!entry.dialRelay) continue;  // the dial is over; polling reports the entry
      relay = entry.dialRelay.get();
      stop = relay->StopToken();
    } catch (const DialupError&) {
      return;  // the list was re-read meanwhile
    }
    ui_.Invoke([=, this] { RecordStateChange(relay, index, state, error); }, stop);
    // A dial that failed on the way keeps its port until it is hung up.
    // Dialled again (or the list ending) while its error was shown, the
    // entry has moved on: the old dial is still hung up, from here, as the
    // system allows in its callback.
    if (error != 0 && !ui_.Invoke([=, this] { EndFailedDial(index, handle); }, stop))
      phonebook_.HangUp(handle);
  }
}

// On the UI thread, so that it and a hang-up by the user come one after
// the other: an entry hung up meanwhile no longer holds the handle.
void DialupEntries::EndFailedDial(int index, RasConnHandle handle) {
  {
    std::lock_guard lock(lock_);
    if (static_cast<std::size_t>(index) >= entries_.size() || EntryAt(index).connection != handle)
      return;
  }
  phonebook_.HangUp(handle);  // the dial's own error is the one reported
  std::unique_ptr<DialRelayThread> relay;
  DetachRelay(index, relay);
  relay.reset();
  RecordHungUp(index);
}

RasConnHandle DialupEntries::DetachRelay(int index, std::unique_ptr<DialRelayThread>& relay) {
  std::lock_guard lock(lock_);
  auto& entry = EntryAt(index);
  relay = std::move(entry.dialRelay);
  if (relay) relay->Stop();
  return entry.connection;
}

void DialupEntries::RecordHungUp(int index) {
  {
    std::lock_guard lock(lock_);
    auto& entry = EntryAt(index);
    entry.connection = 0;
    entry.connected = false;
    entry.state = kRasDisconnected;
  }
  RecordStateChange(this, index, kRasDisconnected, 0);
}

void DialupEntries::HangUpAfterFailure(int index) {
  std::unique_ptr<DialRelayThread> relay;
  auto handle = DetachRelay(index, relay);
  relay.reset();
  if (handle != 0) phonebook_.HangUp(handle);  // the dial's own error is the one to report
  RecordHungUp(index);
}

void DialupEntries::HangUpEntry(int index) {
  {
    std::lock_guard lock(lock_);
    if (EntryAt(index).state == kRasDisconnected) return;
  }
  std::unique_ptr<DialRelayThread> relay;
  auto handle = DetachRelay(index, relay);
  relay.reset();
  if (auto code = phonebook_.HangUp(handle); code != kRasOk) {
    auto text =
        code == kRasInvalidHandle ? std::string("Invalid handle.") : TrimText(ErrorText(code));
    throw MakeDialupError("Hang up failed. " + text);
  }
  RecordHungUp(index);
}

void DialupEntries::StoreDialValues(int index, bool removePassword) {
  RasDialValues values;
  {
    std::lock_guard lock(lock_);
    auto& entry = EntryAt(index, IndexCheck::Call);
    entry.removePassword = removePassword;
    values = entry.DialValues();
  }
  if (auto code = phonebook_.SetEntryDialParams(values, removePassword); code != kRasOk) {
    throw MakeDialupError("SetDialParams failed: " + ErrorText(code));
  }
}

void DialupEntries::OpenSystemEntryEditor(int index) {
  std::string name;
  {
    std::lock_guard lock(lock_);
    name = EntryAt(index, IndexCheck::Call).name;
  }
  if (auto code = phonebook_.EditEntry(name); code != kRasOk) {
    throw MakeDialupError("OSEditEntry failed. " + ErrorText(code));
  }
  ReloadEntryList();
}

void DialupEntries::OpenSystemNewEntryDialog() {
  if (auto code = phonebook_.CreateEntry(); code != kRasOk) {
    throw MakeDialupError("OSAddEntry failed. " + ErrorText(code));
  }
  ReloadEntryList();
}

void DialupEntries::RereadEntry(int index) {
  {
    std::lock_guard lock(lock_);
    EntryAt(index, IndexCheck::Call);
  }
  ReloadValues(index);
  std::int32_t state;
  RasError error;
  {
    std::lock_guard lock(lock_);
    const auto& entry = EntryAt(index, IndexCheck::Call);
    state = entry.state;
    error = entry.error;
  }
  RecordStateChange(this, index, state, error);
}

}  // namespace tallyra::detector::dialup
