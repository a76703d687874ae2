/*
 * Returns a factory that builds DialupEntries for each observer passed in. The lambda copies the
 * shared phonebook, so each list keeps it alive, but it holds uiThread by reference.
 */
#include "tallyra/detector/dialup/DialupEntriesFactory.h"

#include "tallyra/detector/dialup/DialupEntries.h"

namespace tallyra::detector::dialup {

DialupEntriesFactory MakeDialupEntriesFactory(std::shared_ptr<RasPhonebook> phonebook,
                                              UiThread& uiThread) {
  return [phonebook, &uiThread](DialupEntryObserver& observer) -> std::unique_ptr<DialupEntryList> {
    return std::make_unique<DialupEntries>(phonebook, uiThread, observer);
  };
}

}  // namespace tallyra::detector::dialup
