/*
 * Declares the RasPhonebook over the system's Remote Access API. Each method forwards to the
 * functions bound in api_, and dials register their callbacks in callbacks_ so notifications can
 * find them.
 */
#pragma once

#include "tallyra/detector/dialup/RasPhonebook.h"
#include "tallyra/detector/dialup/win32/RasApiLibrary.h"
#include "tallyra/detector/dialup/win32/RasDialCallbacks.h"

namespace tallyra::detector::dialup::win32 {

// The default phonebook of the system, no owner window for its dialogs.
class Win32RasPhonebook : public RasPhonebook {
 public:
  Win32RasPhonebook() = default;
  ~Win32RasPhonebook() override;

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
  // Its constructor throws DialupError when rasapi32.dll or one of its functions is missing, so
  // constructing the phonebook throws too.
  RasApiLibrary api_;
  // Declared after api_, so it is destroyed first. This phonebook's callbacks leave the registry,
  // and later notifications for its dials are dropped.
  RasDialCallbacks::Owner callbacks_;
};

}  // namespace tallyra::detector::dialup::win32
