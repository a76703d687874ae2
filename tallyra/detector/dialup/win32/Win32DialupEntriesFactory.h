#pragma once

#include "common/platform/UiThread.h"
#include "tallyra/detector/DialupEntryList.h"

namespace tallyra::dialup::win32 {

// The detector's factory of dial-up entry controls over the system's phonebook.
DialupControlFactory MakeWin32DialupControlFactory(UiThread& uiThread);

}  // namespace tallyra::dialup::win32
