#include "tallyra/detector/dialup/DialupEntriesFactory.h"

#include "tallyra/detector/dialup/DialupEntries.h"

namespace tallyra::detector::dialup {

DialupEntriesFactory MakeDialupEntriesFactory(std::shared_ptr<RasPhonebook> phonebook,
                                              UiThread& uiThread) {
  return [phonebook, &uiThread](DialupEntryEvents events) -> std::unique_ptr<DialupEntryList> {
    auto entries = std::make_unique<DialupEntries>(
        phonebook, uiThread, DialupEntries::EntryStateHandler{},
        [notify = events.onEntryListChanged](DialupEntries& sender) {
          if (notify) notify(sender);
        });
    entries->onEntryStateChanged = [notify = events.onEntryStateChanged, self = entries.get()](
                                       const void*, int index, std::int32_t state, RasError error) {
      if (notify) notify(*self, index, state, error);
    };
    return entries;
  };
}

}  // namespace tallyra::detector::dialup
