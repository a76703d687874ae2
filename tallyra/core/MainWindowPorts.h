#pragma once
// Everything the main-window logic needs from the system.

#include <string>
#include <string_view>

#include "common/platform/Clock.h"
#include "common/platform/FileSystem.h"
#include "common/platform/Registry.h"
#include "common/platform/Shell.h"
#include "common/platform/TextCodec.h"
#include "tallyra/core/DetectorPort.h"

namespace tallyra::core {

// The system services the main-window logic uses directly.
struct SystemPorts {
  Clock& clock;
  const RegionalSettings& regional;
  FileSystem& files;
  LockProvider& locks;
  const TextCodec& codec;
  Registry& registry;
  Shell& shell;
};

struct MainWindowPorts : SystemPorts {
  DetectorPort& detector;
  // Full path of the running program, e.g. "C:\Tallyra\Tallyra.exe".
  std::string programPath;
};

}  // namespace tallyra::core
