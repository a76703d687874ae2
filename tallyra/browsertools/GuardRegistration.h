#pragma once
// Registers the browser guard's COM class while the network is online,
// through Pagewarden.dll's own DllRegisterServer and DllUnregisterServer.

#include <string>

#include "common/platform/FileSystem.h"
#include "common/platform/Libraries.h"
#include "common/platform/Registry.h"
#include "tallyra/core/EventLog.h"
#include "tallyra/core/PlannedParts.h"

namespace tallyra::browsertools {

class GuardRegistration final : public core::GuardAddIn {
 public:
  // `guardPath`: the full path of Pagewarden.dll beside the program.
  GuardRegistration(Libraries& libraries, const FileSystem& files, Registry& registry,
                    core::EventLog& log, std::string guardPath);

  // Without the guard's file nothing happens and nothing is said. A class
  // that the setup program registered for every user of the machine from
  // this very file counts as registered and is left as it is. A file that
  // cannot be loaded, lacks the export or answers a failure is named in the
  // event log; a failure for want of the rights to the machine's class
  // registrations is told once a run, with what to do about it.
  void SetRegistered(bool registered) override;

 private:
  [[nodiscard]] bool InstalledForAllUsers() const;
  [[nodiscard]] bool MachineClassesWritable() const;

  Libraries& libraries_;
  const FileSystem& files_;
  Registry& registry_;
  core::EventLog& log_;
  std::string guardPath_;
  bool rightsMissingTold_ = false;
};

}  // namespace tallyra::browsertools
