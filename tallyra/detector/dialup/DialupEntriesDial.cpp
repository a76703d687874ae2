// Dialling, hanging up, storing the dial values and the system's dialogs.
#include "tallyra/detector/dialup/EntryText.h"
#include "tallyra/detector/dialup/DialupEntries.h"

namespace tallyra::dialup {

void TRASControl::DialEntry(int index) {
  RasDialValues values;
  bool removePassword;
  {
    std::lock_guard lock(lock_);
    auto& item = ItemAt(index);
    if (item.rasConnState == kRasConnected) throw ControlError("Entry is already connected.");
    item.IsConnecting = false;
    values = item.DialValues();
    removePassword = item.RemovePassword;
  }
  // The dial itself always gets the password; the phonebook keeps it only
  // when the user did not ask otherwise.
  if (auto code = phonebook_.SetEntryDialParams(values, removePassword); code != kRasOk) {
    auto text = ErrorString(code);
    HangUpAfterFailure(index);
    throw ControlError("Dial failed with message: " + text);
  }

  RasError code;
  {
    std::lock_guard start(dialStart_);
    {
      std::lock_guard lock(lock_);
      ItemAt(index).rasMonitor = std::make_unique<TRASMonitorThread>();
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
    ItemAt(index).hRasConn = handle;
  }
  if (code != kRasOk) {
    auto text = code == kRasNotEnoughMemory ? std::string("Not enough memory.")
                                            : TrimText(ErrorString(code));
    HangUpAfterFailure(index);
    throw ControlError("Dial failed. " + text);
  }
}

void TRASControl::OnDialState(RasConnHandle handle, std::int32_t state, RasError error) {
  { std::lock_guard started(dialStart_); }
  for (int index = 0; index < Count(); ++index) {
    const TRASMonitorThread* relay = nullptr;
    std::stop_token stop;
    try {
      RereadEntry(index);
      std::lock_guard lock(lock_);
      auto& item = ItemAt(index);
      if (handle == 0 || item.hRasConn != handle) continue;
      item.rasConnState = state;
      item.rasConnError = error;
      if (!item.rasMonitor) continue;  // the dial is over; polling reports the entry
      relay = item.rasMonitor.get();
      stop = relay->StopToken();
    } catch (const ERASControlError&) {
      return;  // the list was re-read meanwhile
    }
    ui_.Invoke([=, this] { DoConnectionStatusChange(relay, index, state, error); }, stop);
  }
}

RasConnHandle TRASControl::DetachRelay(int index, std::unique_ptr<TRASMonitorThread>& relay) {
  std::lock_guard lock(lock_);
  auto& item = ItemAt(index);
  relay = std::move(item.rasMonitor);
  if (relay) relay->Stop();
  return item.hRasConn;
}

void TRASControl::RecordHungUp(int index) {
  {
    std::lock_guard lock(lock_);
    auto& item = ItemAt(index);
    item.hRasConn = 0;
    item.IsConnecting = false;
    item.rasConnState = kRasDisconnected;
  }
  DoConnectionStatusChange(this, index, kRasDisconnected, 0);
}

void TRASControl::HangUpAfterFailure(int index) {
  std::unique_ptr<TRASMonitorThread> relay;
  auto handle = DetachRelay(index, relay);
  relay.reset();
  if (handle != 0) phonebook_.HangUp(handle);  // the dial's own error is the one to report
  RecordHungUp(index);
}

void TRASControl::HangupEntry(int index) {
  {
    std::lock_guard lock(lock_);
    if (ItemAt(index).rasConnState == kRasDisconnected) return;
  }
  std::unique_ptr<TRASMonitorThread> relay;
  auto handle = DetachRelay(index, relay);
  relay.reset();
  if (auto code = phonebook_.HangUp(handle); code != kRasOk) {
    auto text =
        code == kRasInvalidHandle ? std::string("Invalid handle.") : TrimText(ErrorString(code));
    throw ControlError("Hang up failed. " + text);
  }
  RecordHungUp(index);
}

void TRASControl::SetDialParams(int index, bool RemovePassword) {
  RasDialValues values;
  {
    std::lock_guard lock(lock_);
    auto& item = ItemAt(index, IndexCheck::Call);
    item.RemovePassword = RemovePassword;
    values = item.DialValues();
  }
  if (auto code = phonebook_.SetEntryDialParams(values, RemovePassword); code != kRasOk) {
    throw ControlError("SetDialParams failed: " + ErrorString(code));
  }
}

void TRASControl::OSEditEntry(int index) {
  std::string name;
  {
    std::lock_guard lock(lock_);
    name = ItemAt(index, IndexCheck::Call).EntryName;
  }
  if (auto code = phonebook_.EditEntry(name); code != kRasOk) {
    throw ControlError("OSEditEntry failed. " + ErrorString(code));
  }
  LoadRASEntryList();
}

void TRASControl::OSAddEntry() {
  if (auto code = phonebook_.CreateEntry(); code != kRasOk) {
    throw ControlError("OSAddEntry failed. " + ErrorString(code));
  }
  LoadRASEntryList();
}

void TRASControl::RefreshRASEntry(int index) {
  {
    std::lock_guard lock(lock_);
    ItemAt(index, IndexCheck::Call);
  }
  RereadEntry(index);
  std::int32_t state;
  RasError error;
  {
    std::lock_guard lock(lock_);
    const auto& item = ItemAt(index, IndexCheck::Call);
    state = item.rasConnState;
    error = item.rasConnError;
  }
  DoConnectionStatusChange(this, index, state, error);
}

}  // namespace tallyra::dialup
