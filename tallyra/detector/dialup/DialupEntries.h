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
#include "tallyra/detector/dialup/DialupError.h"
#include "tallyra/detector/dialup/RasPhonebook.h"
#include "tallyra/detector/dialup/ConnectionStateText.h"
#include "tallyra/detector/dialup/ConnectionPollingThread.h"
#include "tallyra/detector/dialup/DialupEntry.h"

namespace tallyra::dialup {

// The dial-up entries of the phonebook: their values and connection states,
// dialling and hanging up. Entry operations run on the user-interface
// thread; every state change is recorded there (DoConnectionStatusChange).
class TRASControl : public DialupEntrySource {
 public:
  // Sender: this control, the polling thread or the entry's dial relay.
  using TConnectingEvent =
      std::function<void(const void* sender, int index, std::int32_t state, RasError error)>;
  using TLinkListChangeEvent = std::function<void(TRASControl& sender)>;

  static constexpr std::size_t kPhoneNumberLimit = 128;
  static constexpr std::size_t kCallbackNumberLimit = 128;
  static constexpr std::size_t kUserNameLimit = 256;
  static constexpr std::size_t kPasswordLimit = 256;
  static constexpr std::size_t kDomainLimit = 15;

  // Construct on the user-interface thread; reads the list at once (raising
  // `onLinkListChange`), polling off, refresh rate 1000 ms.
  TRASControl(RasPhonebook& phonebook, UiThread& uiThread, TConnectingEvent onConnecting = {},
              TLinkListChangeEvent onLinkListChange = {});
  // The same, keeping the phonebook alive for as long as the control.
  TRASControl(std::shared_ptr<RasPhonebook> phonebook, UiThread& uiThread,
              TConnectingEvent onConnecting = {}, TLinkListChangeEvent onLinkListChange = {});
  // Stops the polling and every dial relay without reporting, then releases.
  ~TRASControl() override;
  TRASControl(const TRASControl&) = delete;
  TRASControl& operator=(const TRASControl&) = delete;

  TConnectingEvent OnConnecting;
  TLinkListChangeEvent OnLinkListChange;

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
  RasConnHandle hRasConn(int index) const;
  std::int32_t rasConnState(int index) const;
  RasError rasConnError(int index) const;
  const TRASMonitorThread* rasMonitor(int index) const;
  bool rasMonitorActive(int index) const;
  bool IsConnecting(int index) const;

  // In-memory only; SetDialParams or DialEntry store them.
  void SetPhoneNumber(int index, const std::string& value);
  void SetCallbackNumber(int index, const std::string& value);
  void SetUserName(int index, const std::string& value);
  void SetPassword(int index, const std::string& value);
  void SetDomain(int index, const std::string& value);
  void SetHasPassword(int index, bool value);

  void LoadRASEntryList();
  void RefreshRASEntry(int index);
  void DialEntry(int index);
  void HangupEntry(int index);
  void SetDialParams(int index, bool RemovePassword);
  void OSEditEntry(int index);
  void OSAddEntry();

  static std::string StatusString(std::int32_t state) { return dialup::StatusString(state); }
  std::string ErrorString(RasError code) const { return phonebook_.ErrorString(code); }

  bool MonitorConn() const;
  void SetMonitorConn(bool on) override;
  std::uint16_t RefreshRate() const;
  void SetRefreshRate(std::uint16_t rate) override;

  // Records a state change and raises OnConnecting; on the UI thread only.
  void DoConnectionStatusChange(const void* sender, int index, std::int32_t state, RasError error);

  // DialupEntrySource
  std::vector<DialupEntrySnapshot> EntrySnapshot() const override;
  std::optional<std::string> ProjectedIpAddress(const std::string& entryName) const override;
  int RASIndex() const override;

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
  // Access: the indexed values, DialEntry, HangupEntry; Call: the others.
  enum class IndexCheck { Access, Call };

  // With lock_ held.
  TRASEntryItem& ItemAt(int index, IndexCheck check = IndexCheck::Access) const;
  template <class T>
  T Read(int index, T TRASEntryItem::*field) const;
  void WriteLimited(int index, std::string TRASEntryItem::*field, const char* name,
                    std::size_t limit, const std::string& value);

  PhonebookRead ReadFromPhonebook(const std::string& entryName) const;
  static void Apply(TRASEntryItem& item, const PhonebookRead& read);
  ConnectionFound FindConnection(const std::string& entryName) const;
  void RereadEntry(int index);
  // With lock_ held, before `fresh` replaces the list while polling. Polling
  // reports a state only when it differs from the recorded one, so an entry
  // already listed keeps its recorded state, error and connected flag, and
  // RASIndex follows its entry; a change made meanwhile is reported by the
  // next poll instead of being taken over unreported.
  void KeepRecordedStates(std::vector<std::unique_ptr<TRASEntryItem>>& fresh);

  void PollCycle(const TRASConnectionMonitorThread& sender, std::stop_token stop);
  void PollEntry(const TRASConnectionMonitorThread& sender, int index, std::stop_token stop);
  void ReportPollingStopped(const void* sender);
  void OnDialState(RasConnHandle handle, std::int32_t state, RasError error);
  RasConnHandle DetachRelay(int index, std::unique_ptr<TRASMonitorThread>& relay);
  void RecordHungUp(int index);
  void HangUpAfterFailure(int index);

  std::shared_ptr<RasPhonebook> phonebookOwner_;
  RasPhonebook& phonebook_;
  UiThread& ui_;
  std::shared_ptr<CallbackGate> dialGate_ = std::make_shared<CallbackGate>();
  // Held while a dial starts, so that its callbacks find the handle stored.
  std::mutex dialStart_;

  mutable std::mutex lock_;  // never held while waiting for the UI thread
  std::vector<std::unique_ptr<TRASEntryItem>> FEntryList;
  std::vector<std::string> entryNames_;
  int rasIndex_ = -1;
  unsigned listGeneration_ = 0;

  bool monitorConn_ = false;
  std::uint16_t refreshRate_ = 1000;
  std::unique_ptr<TRASConnectionMonitorThread> poller_;
};

}  // namespace tallyra::dialup
