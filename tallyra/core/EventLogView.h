#pragma once
// The main window's event log list, line 0 at the top.

#include <string_view>

namespace tallyra::core {

class EventLogView {
 public:
  virtual ~EventLogView() = default;
  virtual void InsertEventLineAtTop(std::string_view line) = 0;
  virtual void DeleteEventLine(int index) = 0;
  virtual void ClearEventLines() = 0;
};

}  // namespace tallyra::core
