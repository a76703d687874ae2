#pragma once
// The event log: dated lines, newest at the top, at most MaxEvent + 1 kept.

#include <deque>
#include <string>
#include <string_view>

#include "common/platform/Clock.h"
#include "tallyra/core/EventLogView.h"

namespace tallyra::core {

class EventLog {
 public:
  EventLog(Clock& clock, const RegionalSettings& regional, EventLogView& view);

  // MaxEvent: how many older lines stay beside the newest.
  void SetMaxLines(int maxLines);
  // Adds the line, dated in the regional short date and long time formats.
  void Add(std::string_view text);
  // The clear button on the log's caption bar.
  void Clear();
  // The lines as the list shows them, newest first.
  const std::deque<std::string>& Lines() const { return lines_; }

 private:
  Clock& clock_;
  const RegionalSettings& regional_;
  EventLogView& view_;
  int maxLines_ = 100;
  std::deque<std::string> lines_;
};

}  // namespace tallyra::core
