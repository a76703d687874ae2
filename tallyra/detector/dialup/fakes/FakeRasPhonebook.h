#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "tallyra/detector/dialup/RasPhonebook.h"

namespace tallyra::detector::dialup::fakes {

// A phonebook and its connections in memory. Dials only record their
// callback; the test plays the system's thread with FireDialState.
class FakeRasPhonebook : public RasPhonebook {
 public:
  struct Entry {
    RasDialValues values;  // values.phoneNumber is the entry's local phone number
    bool hasPassword = false;
    std::string deviceType = "modem";
    std::string deviceName = "Fake Modem";
  };
  struct StoreCall {
    RasDialValues values;
    bool removePassword = false;
  };

  void AddEntry(Entry entry);
  // An active connection of an entry, as if made outside this program.
  RasConnHandle Connect(const std::string& entryName, std::int32_t state = 8192);
  void Drop(RasConnHandle handle);
  // Reports a state of a dial through its callback on the calling thread.
  void FireDialState(RasConnHandle handle, std::int32_t state, RasError error = 0);

  enum class Operation { EnumEntries, EnumConnections, SetEntryDialParams, Dial, HangUp, Dialogs };

  void SetErrorText(RasError code, std::string text);
  // The next `times` calls of the operation fail with `code`.
  void Fail(Operation operation, RasError code, int times = 1000000);
  void SetProjectedAddress(RasConnHandle handle, std::string address);

  std::vector<StoreCall> StoreCalls() const;
  std::vector<RasDialValues> DialCalls() const;
  std::vector<RasConnHandle> HangUpCalls() const;
  int EnumConnectionsCalls() const;
  bool HasDialCallback(RasConnHandle handle) const;
  const Entry* FindEntry(const std::string& name) const;  // no lock: single-threaded use only

  RasError EnumEntries(std::vector<std::string>& names) override;
  RasError GetEntryDialParams(RasDialValues& values, bool& hasPassword) override;
  RasError GetEntryProperties(const std::string& entryName, RasEntryProperties& out) override;
  RasError SetEntryDialParams(const RasDialValues& values, bool removePassword) override;
  RasError Dial(const RasDialValues& values, RasDialCallback callback,
                RasConnHandle& handle) override;
  RasError HangUp(RasConnHandle handle) override;
  RasError EnumConnections(std::vector<RasConnectionRecord>& connections) override;
  RasError GetConnectStatus(RasConnHandle handle, RasConnectionStatus& status) override;
  RasError GetProjectedIpAddress(RasConnHandle handle, std::string& address) override;
  std::string ErrorString(RasError code) override;
  RasError EditEntry(const std::string& entryName) override;
  RasError CreateEntry() override;

 private:
  struct Connection {
    std::string entryName;
    RasConnectionStatus status;
    std::string address;
  };
  struct Failure {
    RasError code = 0;
    int times = 0;
  };
  RasError TakeFailure(Operation operation);
  Entry* EntryNamed(const std::string& name);
  RasConnHandle AddConnection(const std::string& entryName, std::int32_t state);

  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
  std::map<RasConnHandle, Connection> connections_;
  std::map<RasConnHandle, RasDialCallback> callbacks_;
  std::map<RasError, std::string> errorTexts_;
  RasConnHandle nextHandle_ = 0x100;
  std::map<Operation, Failure> failures_;
  std::vector<StoreCall> storeCalls_;
  std::vector<RasDialValues> dialCalls_;
  std::vector<RasConnHandle> hangUpCalls_;
  int enumConnectionsCalls_ = 0;
};

}  // namespace tallyra::detector::dialup::fakes
