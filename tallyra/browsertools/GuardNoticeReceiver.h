#pragma once
// Takes the guard notices that reach the main window: the two counts on the
// link page and the visited-address list. It writes no event-log line and
// plays no sound (the guard beeps itself).

#include <cstdint>
#include <string_view>

#include "common/platform/TextCodec.h"
#include "tallyra/browsertools/VisitedAddressList.h"
#include "tallyra/core/LabelBoard.h"
#include "tallyra/core/ProgramSettings.h"

namespace tallyra::browsertools {

class GuardNoticeReceiver {
 public:
  GuardNoticeReceiver(const TextCodec& codec, core::ProgramSettings& settings,
                      core::LabelBoard& labels, VisitedAddressList& addresses)
      : codec_(codec), settings_(settings), labels_(labels), addresses_(addresses) {}

  // `bytes`: the message's cbData bytes. False when it was no guard notice
  // and nothing changed.
  bool Receive(std::uintptr_t tag, std::string_view bytes);

 private:
  const TextCodec& codec_;
  core::ProgramSettings& settings_;
  core::LabelBoard& labels_;
  VisitedAddressList& addresses_;
};

}  // namespace tallyra::browsertools
