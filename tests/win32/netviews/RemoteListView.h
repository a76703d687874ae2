#pragma once
// A list view of another process, read and selected through item records
// placed in that process's memory.

#include <windows.h>

#include <string>
#include <vector>

#include "common/win32/Handles.h"

namespace tallyra::netviews::test {

class RemoteListView {
 public:
  explicit RemoteListView(HWND list);
  ~RemoteListView();
  RemoteListView(const RemoteListView&) = delete;
  RemoteListView& operator=(const RemoteListView&) = delete;

  int Count() const;
  std::wstring Cell(int item, int column) const;
  // Every row, `columns` cells each.
  std::vector<std::vector<std::wstring>> Rows(int columns) const;
  // Selects the row as a click would, so its owner is notified.
  void Select(int item) const;

 private:
  HWND list_;
  tallyra::win32::UniqueHandle process_;
  void* memory_ = nullptr;
};

// The list views inside `window` with that many columns.
std::vector<HWND> ListViewsWithColumns(HWND window, int columns);
// The child of `window` with that text (a button's caption).
HWND ChildWithText(HWND window, const wchar_t* text);

}  // namespace tallyra::netviews::test
