#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "tallyra/detector/dialup/ConnectionStateText.h"
#include "tallyra/detector/dialup/DialRelayThread.h"
#include "tallyra/detector/dialup/RasPhonebook.h"

namespace tallyra::detector::dialup {

// One phonebook entry as DialupEntries keeps it.
struct DialupEntry {
  std::string name;
  std::string phoneNumber;
  std::string callbackNumber;
  std::string userName;
  std::string password;
  std::string domain;
  bool hasPassword = false;  // the phonebook reports a stored password
  RasConnHandle connection = 0;
  std::int32_t state = kRasStateUnknown;
  RasError error = 0;
  std::string deviceType;
  std::string deviceName;
  std::unique_ptr<DialRelayThread> dialRelay;  // while a dial of this program runs
  bool connected = false;                      // the last recorded state is Connected
  // The user asked not to keep the password in the phonebook: every store
  // removes it, and re-reading the entry keeps the password given here.
  bool removePassword = false;

  bool DialRelayActive() const { return dialRelay && dialRelay->Active(); }
  RasDialValues DialValues() const {
    return {name, phoneNumber, callbackNumber, userName, password, domain};
  }
};

}  // namespace tallyra::detector::dialup
