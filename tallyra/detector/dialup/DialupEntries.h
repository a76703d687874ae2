#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/platform/UiThread.h"
#include "tallyra/detector/DialupEntryList.h"
#include "tallyra/detector/dialup/DialupError.h"
#include "tallyra/detector/dialup/EntryDialer.h"
#include "tallyra/detector/dialup/EntryPolling.h"
#include "tallyra/detector/dialup/EntryTable.h"
#include "tallyra/detector/dialup/EntryValues.h"
#include "tallyra/detector/dialup/RasPhonebook.h"

namespace tallyra::detector::dialup {

// The dial-up entries of the phonebook: their list, read here, and the jobs
// over it, each its own part: the values, dialling and the polling of their
// connection states. Operations run on the user-interface thread; every
// state change is recorded there and told to the observer.
class DialupEntries : public DialupEntryList {
 public:
  // Construct on the user-interface thread; reads the list at once (telling
  // `observer` EntryListChanged), polling off, polling period 1000 ms.
  DialupEntries(RasPhonebook& phonebook, UiThread& uiThread, DialupEntryObserver& observer);
  // The same, keeping the phonebook alive for as long as the entries.
  DialupEntries(std::shared_ptr<RasPhonebook> phonebook, UiThread& uiThread,
                DialupEntryObserver& observer);
  // Stops the polling and every dial without reporting, then releases.
  ~DialupEntries() override;
  DialupEntries(const DialupEntries&) = delete;
  DialupEntries& operator=(const DialupEntries&) = delete;

  EntryValues& Values() { return values_; }
  const EntryValues& Values() const { return values_; }
  EntryDialer& Dialer() { return dialer_; }
  EntryPolling& Polling() { return polling_; }
  const EntryPolling& Polling() const { return polling_; }

  int Count() const { return table_.Count(); }
  // The names as the entry box shows them, in list order.
  std::vector<std::string> EntryNames() const { return table_.Names(); }
  // Reads the phonebook's entries again; while polling, an entry already
  // listed keeps its recorded state, and a dial in progress always goes on.
  void ReloadEntryList();
  // The system's dialogs; each reads the list again afterwards.
  void OpenSystemEntryEditor(int index);
  void OpenSystemNewEntryDialog();

  // DialupEntryList
  std::vector<DialupEntrySnapshot> SnapshotEntries() const override;
  std::optional<std::string> ProjectedIpAddress(const std::string& entryName) const override;
  int ConnectedEntryIndex() const override { return table_.ConnectedIndex(); }
  void HangUpEntry(int index) override { dialer_.HangUpEntry(index); }
  void SetPolling(bool on) override { polling_.SetPolling(on); }
  void SetPollingPeriod(std::uint16_t ms) override { polling_.SetPollingPeriod(ms); }

 private:
  // With the table's lock held, before `fresh` replaces the list while
  // polling. Polling reports a state only when it differs from the recorded
  // one, so an entry already listed keeps its recorded state, error and
  // connected flag, and ConnectedEntryIndex follows its entry; a change made
  // meanwhile is reported by the next poll instead of being taken over
  // unreported.
  void KeepRecordedStates(std::vector<std::unique_ptr<DialupEntry>>& fresh);
  // With the table's lock held, before `fresh` replaces the list. A dial of
  // this program goes on in the fresh list: its dial, connection and state
  // move over, so its callbacks still find the entry and polling still leaves
  // it alone.
  void KeepRunningDials(std::vector<std::unique_ptr<DialupEntry>>& fresh);

  std::shared_ptr<RasPhonebook> phonebookOwner_;
  EntryTable table_;
  EntryValues values_{table_};
  EntryPolling polling_;
  EntryDialer dialer_;
};

}  // namespace tallyra::detector::dialup
