#pragma once
// What session handling needs from the system beside MainWindowPorts.

#include "common/platform/InternetConnection.h"
#include "common/platform/ProgramStarter.h"
#include "tallyra/core/SessionRecords.h"

namespace tallyra::core {

struct SessionPorts {
  SessionRecords& records;
  ProgramStarter& programs;
  const InternetConnection& internet;
};

}  // namespace tallyra::core
