/*
 * Writes event lines to a list box through its standard messages. New lines are inserted at the
 * top, and lines can be deleted by index or cleared all at once.
 */
#include "tallyra/ui/win32/EventLogList.h"

#include "common/win32/Wide.h"

namespace tallyra::ui::win32 {

void EventLogList::InsertEventLineAtTop(std::string_view line) {
  const std::wstring text = tallyra::win32::ToWide(line);
  // Inserting at index 0 puts the newest line first, which shifts every existing index up by one.
  SendMessageW(list_, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void EventLogList::DeleteEventLine(int index) {
  SendMessageW(list_, LB_DELETESTRING, static_cast<WPARAM>(index), 0);
}

void EventLogList::ClearEventLines() { SendMessageW(list_, LB_RESETCONTENT, 0, 0); }

}  // namespace tallyra::ui::win32
