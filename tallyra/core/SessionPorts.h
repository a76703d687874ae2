#pragma once
// What session handling needs from the system beside MainWindowPorts.

#include "common/platform/InternetConnection.h"
#include "common/platform/ProgramStarter.h"
#include "tallyra/core/RecordsStore.h"

namespace tallyra::core {

struct SessionPorts {
  RecordsStore& store;
  ProgramStarter& programs;
  const InternetConnection& internet;
};

}  // namespace tallyra::core
