#pragma once
// Registers the browser guard's COM class while the network is online,
// through Pagewarden.dll's own DllRegisterServer and DllUnregisterServer.

#include <string>

#include "common/platform/FileSystem.h"
#include "common/platform/Libraries.h"
#include "tallyra/core/EventLog.h"
#include "tallyra/core/PlannedParts.h"

namespace tallyra::browsertools {

class GuardRegistration final : public core::GuardAddIn {
 public:
  // `guardPath`: the full path of Pagewarden.dll beside the program.
  GuardRegistration(Libraries& libraries, const FileSystem& files, core::EventLog& log,
                    std::string guardPath);

  // Without the guard's file nothing happens and nothing is said; a file
  // that cannot be loaded, lacks the export or answers a failure is named
  // in the event log.
  void SetRegistered(bool registered) override;

 private:
  Libraries& libraries_;
  const FileSystem& files_;
  core::EventLog& log_;
  std::string guardPath_;
};

}  // namespace tallyra::browsertools
