#include "tallyra/core/EventLog.h"

#include <algorithm>
#include <string>

#include "tallyra/core/Formatters.h"

namespace tallyra::core {

EventLog::EventLog(Clock& clock, const RegionalSettings& regional, EventLogView& view)
    : clock_(clock), regional_(regional), view_(view) {}

void EventLog::SetMaxLines(int maxLines) { maxLines_ = maxLines; }

void EventLog::Add(std::string_view text) {
  // A MaxEvent below zero keeps one line rather than deleting out of range.
  const int keep = std::max(maxLines_, 0);
  if (lines_ > keep) {
    view_.DeleteEventLine(keep);
    --lines_;
  }
  const LocalDateTime now = clock_.Now();
  view_.InsertEventLineAtTop(FormatDateTime(now, regional_.ShortDatePattern()) + " " +
                             FormatDateTime(now, regional_.LongTimePattern()) + " " +
                             std::string(text));
  ++lines_;
}

}  // namespace tallyra::core
