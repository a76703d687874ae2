/*
 * Shows the update dialog when the bound online test passes, the offline warning when it fails,
 * and nothing before Bind.
 */
#include "tallyra/update/UpdateCommand.h"

#include "tallyra/update/UpdateTexts.h"

namespace tallyra::update {

void UpdateCommand::CheckForUpdate() {
  if (!online_) return;
  if (online_()) {
    dialog_.ShowModal();
    return;
  }
  (void)messages_.ShowMessage(core::MessageType::Warning, core::MessageButtons::Ok,
                              kOfflineMessage);
}

}  // namespace tallyra::update
