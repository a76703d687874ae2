#pragma once
// The browser tools as the main window has them: guard notices, the repairs
// and the registry lock, bound to their commands.

#include <cstdint>
#include <string_view>

#include "common/platform/Registry.h"
#include "common/platform/TextCodec.h"
#include "tallyra/browsertools/BrowserRepairs.h"
#include "tallyra/browsertools/GuardNoticeReceiver.h"
#include "tallyra/browsertools/VisitedAddressList.h"
#include "tallyra/core/MainWindowLogic.h"

namespace tallyra::browsertools {

class BrowserTools {
 public:
  // `addresses` is the list the logic creates and releases with the window.
  BrowserTools(Registry& registry, const TextCodec& codec, core::MainWindowLogic& logic,
               core::MessageView& messages, VisitedAddressList& addresses);

  // WM_COPYDATA: true when it was a guard notice.
  bool ReceiveNotice(std::uintptr_t tag, std::string_view bytes) {
    return receiver_.Receive(tag, bytes);
  }

 private:
  BrowserRepairs repairs_;
  GuardNoticeReceiver receiver_;
};

}  // namespace tallyra::browsertools
