#include "tallyra/detector/dialup/EntryDialer.h"

#include "tallyra/detector/dialup/DialupError.h"
#include "tallyra/detector/dialup/EntryText.h"

namespace tallyra::detector::dialup {

void EntryDialer::DialEntry(int index) {
  RasDialValues values;
  bool removePassword;
  {
    std::lock_guard lock(table_.Lock());
    auto& entry = table_.At(index);
    if (entry.state == kRasConnected) throw MakeDialupError("Entry is already connected.");
    entry.connected = false;
    values = entry.DialValues();
    removePassword = entry.removePassword;
  }
  // The dial itself always gets the password; the phonebook keeps it only
  // when the user did not ask otherwise.
  if (auto code = table_.Phonebook().SetEntryDialParams(values, removePassword); code != kRasOk) {
    auto text = ErrorText(code);
    HangUpAfterFailure(index);
    throw MakeDialupError("Dial failed with message: " + text);
  }

  RasError code;
  {
    std::lock_guard start(dialStart_);
    {
      std::lock_guard lock(table_.Lock());
      table_.At(index).dial = std::make_unique<DialRun>();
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
    code = table_.Phonebook().Dial(values, callback, handle);
    std::lock_guard lock(table_.Lock());
    table_.At(index).connection = handle;
  }
  if (code != kRasOk) {
    auto text =
        code == kRasNotEnoughMemory ? std::string("Not enough memory.") : TrimText(ErrorText(code));
    HangUpAfterFailure(index);
    throw MakeDialupError("Dial failed. " + text);
  }
}

void EntryDialer::OnDialState(RasConnHandle handle, std::int32_t state, RasError error) {
  { std::lock_guard started(dialStart_); }
  for (int index = 0; index < table_.Count(); ++index) {
    std::stop_token stop;
    try {
      table_.ReloadValues(index);
      std::lock_guard lock(table_.Lock());
      auto& entry = table_.At(index);
      if (handle == 0 || entry.connection != handle) continue;
      entry.state = state;
      entry.error = error;
      if (!entry.dial) continue;  // the dial is over; polling reports the entry
      stop = entry.dial->Token();
    } catch (const DialupError&) {
      return;  // the list was re-read meanwhile
    }
    ui_.Invoke([=, this] { table_.RecordStateChange(index, state, error); }, stop);
    // A dial that failed on the way keeps its port until it is hung up.
    // Dialled again (or the list ending) while its error was shown, the
    // entry has moved on: the old dial is still hung up, from here, as the
    // system allows in its callback.
    if (error != 0 && !ui_.Invoke([=, this] { EndFailedDial(index, handle); }, stop))
      table_.Phonebook().HangUp(handle);
  }
}

// On the UI thread, so that it and a hang-up by the user come one after
// the other: an entry hung up meanwhile no longer holds the handle.
void EntryDialer::EndFailedDial(int index, RasConnHandle handle) {
  {
    std::lock_guard lock(table_.Lock());
    if (static_cast<std::size_t>(index) >= table_.Entries().size() ||
        table_.At(index).connection != handle)
      return;
  }
  table_.Phonebook().HangUp(handle);  // the dial's own error is the one reported
  EndDial(index);
  RecordHungUp(index);
}

RasConnHandle EntryDialer::EndDial(int index) {
  std::lock_guard lock(table_.Lock());
  auto& entry = table_.At(index);
  entry.dial.reset();
  return entry.connection;
}

void EntryDialer::RecordHungUp(int index) {
  {
    std::lock_guard lock(table_.Lock());
    auto& entry = table_.At(index);
    entry.connection = 0;
    entry.connected = false;
    entry.state = kRasDisconnected;
  }
  table_.RecordStateChange(index, kRasDisconnected, 0);
}

void EntryDialer::HangUpAfterFailure(int index) {
  auto handle = EndDial(index);
  if (handle != 0) table_.Phonebook().HangUp(handle);  // the dial's own error is the one to report
  RecordHungUp(index);
}

void EntryDialer::HangUpEntry(int index) {
  {
    std::lock_guard lock(table_.Lock());
    if (table_.At(index).state == kRasDisconnected) return;
  }
  auto handle = EndDial(index);
  if (auto code = table_.Phonebook().HangUp(handle); code != kRasOk) {
    auto text =
        code == kRasInvalidHandle ? std::string("Invalid handle.") : TrimText(ErrorText(code));
    throw MakeDialupError("Hang up failed. " + text);
  }
  RecordHungUp(index);
}

void EntryDialer::StoreDialValues(int index, bool removePassword) {
  RasDialValues values;
  {
    std::lock_guard lock(table_.Lock());
    auto& entry = table_.At(index, EntryTable::IndexCheck::Call);
    entry.removePassword = removePassword;
    values = entry.DialValues();
  }
  if (auto code = table_.Phonebook().SetEntryDialParams(values, removePassword); code != kRasOk) {
    throw MakeDialupError("SetDialParams failed: " + ErrorText(code));
  }
}

void EntryDialer::RereadEntry(int index) {
  {
    std::lock_guard lock(table_.Lock());
    table_.At(index, EntryTable::IndexCheck::Call);
  }
  table_.ReloadValues(index);
  std::int32_t state;
  RasError error;
  {
    std::lock_guard lock(table_.Lock());
    const auto& entry = table_.At(index, EntryTable::IndexCheck::Call);
    state = entry.state;
    error = entry.error;
  }
  table_.RecordStateChange(index, state, error);
}

void EntryDialer::EndDials() {
  std::lock_guard lock(table_.Lock());
  for (auto& entry : table_.Entries()) {
    if (entry->dial) entry->dial->End();
  }
}

void EntryDialer::EndDialsAndWait() {
  EndDials();
  dialGate_->Close();
}

}  // namespace tallyra::detector::dialup
