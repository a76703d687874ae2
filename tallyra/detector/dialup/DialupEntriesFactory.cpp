#include "tallyra/detector/dialup/DialupEntriesFactory.h"

#include "tallyra/detector/dialup/DialupEntries.h"

namespace tallyra::dialup {

DialupControlFactory MakeDialupControlFactory(std::shared_ptr<RasPhonebook> phonebook,
                                              UiThread& uiThread) {
  return [phonebook, &uiThread](DialupEvents events) -> std::unique_ptr<DialupEntrySource> {
    auto control = std::make_unique<TRASControl>(
        phonebook, uiThread, TRASControl::TConnectingEvent{},
        [onLinkListChange = events.onLinkListChange](TRASControl& sender) {
          if (onLinkListChange) onLinkListChange(sender);
        });
    control->OnConnecting = [onConnecting = events.onConnecting, self = control.get()](
                                const void*, int index, std::int32_t state, RasError error) {
      if (onConnecting) onConnecting(*self, index, state, error);
    };
    return control;
  };
}

}  // namespace tallyra::dialup
