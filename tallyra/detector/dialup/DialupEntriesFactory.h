#pragma once

#include <memory>

#include "common/platform/UiThread.h"
#include "tallyra/detector/DialupEntryList.h"
#include "tallyra/detector/dialup/RasPhonebook.h"

namespace tallyra::dialup {

// Creates TRASControl objects over `phonebook` that raise the detector's
// events with the control as sender.
DialupControlFactory MakeDialupControlFactory(std::shared_ptr<RasPhonebook> phonebook,
                                              UiThread& uiThread);

}  // namespace tallyra::dialup
