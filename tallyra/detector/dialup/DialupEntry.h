#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "tallyra/detector/dialup/RasPhonebook.h"
#include "tallyra/detector/dialup/ConnectionStateText.h"
#include "tallyra/detector/dialup/DialRelayThread.h"

namespace tallyra::dialup {

// One phonebook entry as the control keeps it.
struct TRASEntryItem {
  std::string EntryName;
  std::string PhoneNumber;
  std::string CallbackNumber;
  std::string UserName;
  std::string Password;
  std::string Domain;
  bool HasPassword = false;
  RasConnHandle hRasConn = 0;
  std::int32_t rasConnState = kRasStateUnknown;
  RasError rasConnError = 0;
  std::string DeviceType;
  std::string DeviceName;
  std::unique_ptr<TRASMonitorThread> rasMonitor;
  bool IsConnecting = false;
  // The user asked not to keep the password in the phonebook: every store
  // removes it, and re-reading the entry keeps the password given here.
  bool RemovePassword = false;

  bool rasMonitorActive() const { return rasMonitor && rasMonitor->Active(); }
  RasDialValues DialValues() const {
    return {EntryName, PhoneNumber, CallbackNumber, UserName, Password, Domain};
  }
};

}  // namespace tallyra::dialup
