/*
 * Each call of the returned factory builds a new Win32RasPhonebook for that entry list. uiThread
 * is captured by reference and must outlive the factory.
 */
#include "tallyra/detector/dialup/win32/Win32DialupEntriesFactory.h"

#include "tallyra/detector/dialup/DialupEntriesFactory.h"
#include "tallyra/detector/dialup/win32/Win32RasPhonebook.h"

namespace tallyra::detector::dialup::win32 {

DialupEntriesFactory MakeWin32DialupEntriesFactory(UiThread& uiThread) {
  return [&uiThread](DialupEntryObserver& observer) {
    return MakeDialupEntriesFactory(std::make_shared<Win32RasPhonebook>(), uiThread)(observer);
  };
}

}  // namespace tallyra::detector::dialup::win32
