#pragma once
// The event log's list box on the link-information page, line 0 at the top.

#include <windows.h>

#include "tallyra/core/EventLogView.h"

namespace tallyra::ui::win32 {

class EventLogList final : public core::EventLogView {
 public:
  // Before the pages are built there is no list yet, and nothing to show.
  void Attach(HWND list) { list_ = list; }

  void InsertEventLineAtTop(std::string_view line) override;
  void DeleteEventLine(int index) override;
  void ClearEventLines() override;

 private:
  HWND list_ = nullptr;
};

}  // namespace tallyra::ui::win32
