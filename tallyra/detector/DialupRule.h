#pragma once

#include <string>

#include "tallyra/detector/DialupEntryList.h"
#include "tallyra/detector/LinkInfo.h"

namespace tallyra::detector {

// Online at the first connected entry; the link texts are read from it when
// no entry name is known yet. `connectedEntryName` is the detector's current one.
Verdict DialupRule(const DialupEntryList* entries, std::string connectedEntryName);

}  // namespace tallyra::detector
