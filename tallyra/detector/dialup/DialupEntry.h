#pragma once

#include <cstdint>
#include <memory>
#include <stop_token>
#include <string>

#include "tallyra/detector/dialup/ConnectionStateText.h"
#include "tallyra/detector/dialup/RasPhonebook.h"

namespace tallyra::detector::dialup {

// A dial of this program in progress. Ending it, or dropping it, cancels its
// state changes still waiting for the UI thread.
class DialRun {
 public:
  DialRun() = default;
  ~DialRun() { End(); }
  DialRun(const DialRun&) = delete;
  DialRun& operator=(const DialRun&) = delete;

  void End() { stop_.request_stop(); }
  bool Running() const { return !stop_.stop_requested(); }
  std::stop_token Token() const { return stop_.get_token(); }

 private:
  std::stop_source stop_;
};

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
  std::unique_ptr<DialRun> dial;  // while a dial of this program runs
  bool connected = false;         // the last recorded state is Connected
  // The user asked not to keep the password in the phonebook: every store
  // removes it, and re-reading the entry keeps the password given here.
  bool removePassword = false;

  bool Dialling() const { return dial && dial->Running(); }
  RasDialValues DialValues() const {
    return {name, phoneNumber, callbackNumber, userName, password, domain};
  }
};

}  // namespace tallyra::detector::dialup
