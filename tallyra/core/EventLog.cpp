/*
 * Keeps the log's lines in a deque that mirrors the view's list index for index, newest at index
 * 0; Add and Clear change both together.
 */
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
  // At most one line is dropped per call: with keep 2 and three lines held, index 2 goes, then the
  // new line makes three again.
  if (std::ssize(lines_) > keep) {
    view_.DeleteEventLine(keep);
    lines_.erase(lines_.begin() + keep);
  }
  const LocalDateTime now = clock_.Now();
  lines_.push_front(FormatDateTime(now, regional_.ShortDatePattern()) + " " +
                    FormatDateTime(now, regional_.LongTimePattern()) + " " + std::string(text));
  view_.InsertEventLineAtTop(lines_.front());
}

void EventLog::Clear() {
  lines_.clear();
  view_.ClearEventLines();
}

}  // namespace tallyra::core
