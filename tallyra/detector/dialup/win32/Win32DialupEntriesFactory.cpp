#include "tallyra/detector/dialup/win32/Win32DialupEntriesFactory.h"

#include "tallyra/detector/dialup/DialupEntriesFactory.h"
#include "tallyra/detector/dialup/win32/Win32RasPhonebook.h"

namespace tallyra::dialup::win32 {

DialupControlFactory MakeWin32DialupControlFactory(UiThread& uiThread) {
  return [&uiThread](DialupEvents events) {
    return MakeDialupControlFactory(std::make_shared<Win32RasPhonebook>(),
                                    uiThread)(std::move(events));
  };
}

}  // namespace tallyra::dialup::win32
