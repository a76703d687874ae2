#pragma once

#include <memory>

#include "common/platform/UiThread.h"
#include "tallyra/detector/DialupEntryList.h"
#include "tallyra/detector/dialup/RasPhonebook.h"

namespace tallyra::detector::dialup {

// Creates DialupEntries over `phonebook` that report to the detector's observer.
DialupEntriesFactory MakeDialupEntriesFactory(std::shared_ptr<RasPhonebook> phonebook,
                                              UiThread& uiThread);

}  // namespace tallyra::detector::dialup
