#pragma once
// Hanging up when an allowance is used up: a decision the caller carries
// out after the used-up notice (of the hours or of the traffic).

#include <optional>
#include <string>

namespace tallyra::allowance {

struct ConnectedLine {
  bool dialUp = false;  // a dial-up entry; a LAN line is never hung up
  std::string entry;    // the dial-up entry's name
};

// The event-log line "已用完本月限额，断开<entry>" when the line is to be hung
// up (HangUpAtLimit set and a dial-up entry connected); nullopt otherwise.
std::optional<std::string> HangUpAtLimit(bool hangUpAtLimit, const ConnectedLine& line);

}  // namespace tallyra::allowance
