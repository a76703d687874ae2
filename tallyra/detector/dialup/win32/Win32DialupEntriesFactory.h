#pragma once

#include "common/platform/UiThread.h"
#include "tallyra/detector/DialupEntryList.h"

namespace tallyra::detector::dialup::win32 {

// The detector's factory of dial-up entries over the system's phonebook.
DialupEntriesFactory MakeWin32DialupEntriesFactory(UiThread& uiThread);

}  // namespace tallyra::detector::dialup::win32
