#pragma once

#include <string>

#include "tallyra/detector/DialupEntryList.h"
#include "tallyra/detector/LinkInfo.h"

namespace tallyra {

// Online at the first connected entry; the link texts are read from it when
// no entry name is known yet. `connectName` is the current ConnectName.
Verdict DialupRule(const DialupEntrySource* control, std::string connectName);

}  // namespace tallyra
