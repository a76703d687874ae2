#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "common/platform/UiThread.h"
#include "tallyra/detector/DialupEntryList.h"
#include "tallyra/detector/dialup/CallbackGate.h"
#include "tallyra/detector/dialup/ConnectionPollingThread.h"
#include "tallyra/detector/dialup/ConnectionStateText.h"
#include "tallyra/detector/dialup/DialupEntry.h"
#include "tallyra/detector/dialup/DialupError.h"
#include "tallyra/detector/dialup/RasPhonebook.h"

namespace tallyra::detector::dialup {

// The dial-up entries of the phonebook: their values and connection states,
// dialling and hanging up. Entry operations run on the user-interface
// thread; every state change is recorded there (RecordStateChange).
class DialupEntries : public DialupEntryList {
 public:
  // Sender: these entries, the polling thread or the entry's dial relay.
  using EntryStateHandler =
      std::function<void(const void* sender, int index, std::int32_t state, RasError error)>;
  using EntryListHandler = std::function<void(DialupEntries& sender)>;

  static constexpr std::size_t kPhoneNumberLimit = 128;
  static constexpr std::size_t kCallbackNumberLimit = 128;
  static constexpr std::size_t kUserNameLimit = 256;
  static constexpr std::size_t kPasswordLimit = 256;
  static constexpr std::size_t kDomainLimit = 15;

  // Construct on the user-interface thread; reads the list at once (raising
  // `onEntryListChanged`), polling off, polling period 1000 ms.
  DialupEntries(RasPhonebook& phonebook, UiThread& uiThread,
                EntryStateHandler onEntryStateChanged = {},
                EntryListHandler onEntryListChanged = {});
  // The same, keeping the phonebook alive for as long as the entries.
  DialupEntries(std::shared_ptr<RasPhonebook> phonebook, UiThread& uiThread,
                EntryStateHandler onEntryStateChanged = {},
                EntryListHandler onEntryListChanged = {});
  // Stops the polling and every dial relay without reporting, then releases.
  ~DialupEntries() override;
  DialupEntries(const DialupEntries&) = delete;
  DialupEntries& operator=(const DialupEntries&) = delete;

  EntryStateHandler onEntryStateChanged;
  EntryListHandler onEntryListChanged;

  int Count() const;
  std::vector<std::string> EntryNames() const;

  std::string EntryName(int index) const;
  std::string PhoneNumber(int index) const;
  std::string CallbackNumber(int index) const;
  std::string UserName(int index) const;
  std::string Password(int index) const;
  std::string Domain(int index) const;
  std::string DeviceType(int index) const;
  std::string DeviceName(int index) const;
  bool HasPassword(int index) const;
  RasConnHandle Connection(int index) const;
  std::int32_t State(int index) const;
  RasError Error(int index) const;
  const DialRelayThread* DialRelay(int index) const;
  bool DialRelayActive(int index) const;
  bool IsConnected(int index) const;

  // In-memory only; StoreDialValues or DialEntry store them.
  void SetPhoneNumber(int index, const std::string& value);
  void SetCallbackNumber(int index, const std::string& value);
  void SetUserName(int index, const std::string& value);
  void SetPassword(int index, const std::string& value);
  void SetDomain(int index, const std::string& value);
  void SetHasPassword(int index, bool value);

  // Reads the phonebook's entries again; while polling, an entry already
  // listed keeps its recorded state, and a dial in progress always goes on.
  void ReloadEntryList();
  // Reads the entry's values again and records its current state.
  void RereadEntry(int index);
  void DialEntry(int index);
  void HangUpEntry(int index) override;
  // Stores the entry's dial values in the phonebook, without its password
  // when `removePassword`.
  void StoreDialValues(int index, bool removePassword);
  // The system's dialogs; each reads the list again afterwards.
  void OpenSystemEntryEditor(int index);
  void OpenSystemNewEntryDialog();

  static std::string StateText(std::int32_t state) { return ConnectionStateText(state); }
  std::string ErrorText(RasError code) const { return phonebook_.ErrorString(code); }

  bool Polling() const;
  void SetPolling(bool on) override;
  std::uint16_t PollingPeriod() const;
  void SetPollingPeriod(std::uint16_t ms) override;

  // Records a state change and raises onEntryStateChanged; on the UI thread only.
  void RecordStateChange(const void* sender, int index, std::int32_t state, RasError error);

  // DialupEntryList
  std::vector<DialupEntrySnapshot> SnapshotEntries() const override;
  std::optional<std::string> ProjectedIpAddress(const std::string& entryName) const override;
  int ConnectedEntryIndex() const override;

 private:
  struct PhonebookRead {
    bool dialRead = false;
    RasDialValues dial;
    bool hasPassword = false;
    bool propertiesRead = false;
    RasEntryProperties properties;
  };
  struct ConnectionFound {
    RasConnHandle handle = 0;
    RasConnectionStatus status{kRasDisconnected, 0, {}, {}};
  };
  // Access: the indexed values, DialEntry, HangUpEntry; Call: the others.
  enum class IndexCheck { Access, Call };

  // With lock_ held.
  DialupEntry& EntryAt(int index, IndexCheck check = IndexCheck::Access) const;
  template <class T>
  T Read(int index, T DialupEntry::*field) const;
  void WriteLimited(int index, std::string DialupEntry::*field, const char* name, std::size_t limit,
                    const std::string& value);

  PhonebookRead ReadFromPhonebook(const std::string& entryName) const;
  static void Apply(DialupEntry& entry, const PhonebookRead& read);
  ConnectionFound FindConnection(const std::string& entryName) const;
  // The entry's values from the phonebook, without reporting.
  void ReloadValues(int index);
  // With lock_ held, before `fresh` replaces the list while polling. Polling
  // reports a state only when it differs from the recorded one, so an entry
  // already listed keeps its recorded state, error and connected flag, and
  // ConnectedEntryIndex follows its entry; a change made meanwhile is
  // reported by the next poll instead of being taken over unreported.
  void KeepRecordedStates(std::vector<std::unique_ptr<DialupEntry>>& fresh);
  // With lock_ held, before `fresh` replaces the list. A dial of this program
  // goes on in the fresh list: its relay, connection and state move over, so
  // its callbacks still find the entry and polling still leaves it alone.
  void KeepRunningDials(std::vector<std::unique_ptr<DialupEntry>>& fresh);

  // Whether there was any entry to poll.
  bool PollCycle(const ConnectionPollingThread& sender, std::stop_token stop);
  void PollEntry(const ConnectionPollingThread& sender, int index, std::stop_token stop);
  void ReportPollingStopped(const void* sender);
  void OnDialState(RasConnHandle handle, std::int32_t state, RasError error);
  RasConnHandle DetachRelay(int index, std::unique_ptr<DialRelayThread>& relay);
  void RecordHungUp(int index);
  void HangUpAfterFailure(int index);
  void EndFailedDial(int index, RasConnHandle handle);

  std::shared_ptr<RasPhonebook> phonebookOwner_;
  RasPhonebook& phonebook_;
  UiThread& ui_;
  std::shared_ptr<CallbackGate> dialGate_ = std::make_shared<CallbackGate>();
  // Held while a dial starts, so that its callbacks find the handle stored.
  std::mutex dialStart_;

  mutable std::mutex lock_;  // never held while waiting for the UI thread
  std::vector<std::unique_ptr<DialupEntry>> entries_;
  std::vector<std::string> entryNames_;
  int connectedIndex_ = -1;
  unsigned listGeneration_ = 0;

  bool polling_ = false;
  std::uint16_t pollingPeriod_ = 1000;
  std::unique_ptr<ConnectionPollingThread> pollingThread_;
};

}  // namespace tallyra::detector::dialup
