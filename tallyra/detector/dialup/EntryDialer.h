#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "common/platform/UiThread.h"
#include "tallyra/detector/dialup/CallbackGate.h"
#include "tallyra/detector/dialup/EntryTable.h"

namespace tallyra::detector::dialup {

// Dialling and hanging up the entries, storing their dial values and reading
// one entry again. Called on the user-interface thread; the system's dial
// callbacks record their state changes there. Each throws the entries' error
// with the text the user sees when the system refuses.
class EntryDialer {
 public:
  EntryDialer(EntryTable& table, UiThread& uiThread) : table_(table), ui_(uiThread) {}
  // Ends every dial and waits for the callbacks inside.
  ~EntryDialer() { EndDialsAndWait(); }
  EntryDialer(const EntryDialer&) = delete;
  EntryDialer& operator=(const EntryDialer&) = delete;

  void DialEntry(int index);
  void HangUpEntry(int index);
  // Stores the entry's dial values in the phonebook, without its password
  // when `removePassword`.
  void StoreDialValues(int index, bool removePassword);
  // Reads the entry's values again and records its current state.
  void RereadEntry(int index);
  std::string ErrorText(RasError code) const { return table_.Phonebook().ErrorString(code); }

  // Ends every dial without reporting: its state changes still waiting for
  // the UI thread are dropped.
  void EndDials();
  // Ends every dial, then lets no more dial callbacks in and waits for those
  // inside.
  void EndDialsAndWait();

 private:
  void OnDialState(RasConnHandle handle, std::int32_t state, RasError error);
  // Ends the entry's dial, if any; returns its connection.
  RasConnHandle EndDial(int index);
  void RecordHungUp(int index);
  void HangUpAfterFailure(int index);
  void EndFailedDial(int index, RasConnHandle handle);

  EntryTable& table_;
  UiThread& ui_;
  std::shared_ptr<CallbackGate> dialGate_ = std::make_shared<CallbackGate>();
  // Held while a dial starts, so that its callbacks find the handle stored.
  std::mutex dialStart_;
};

}  // namespace tallyra::detector::dialup
