/*
 * Decides whether a connected dial-up line is hung up at the allowance limit, and words the
 * event-log line when it is.
 */
#include "tallyra/allowance/LimitHangUp.h"

namespace tallyra::allowance {

std::optional<std::string> HangUpAtLimit(bool hangUpAtLimit, const ConnectedLine& line) {
  if (!hangUpAtLimit || !line.dialUp) return std::nullopt;
  return "已用完本月限额，断开" + line.entry;
}

}  // namespace tallyra::allowance
