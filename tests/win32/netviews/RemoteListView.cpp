/*
 * Reads and selects a list view that belongs to another process. The constructor opens the owning
 * process and commits one 4096-byte block there, which Cell and Select reuse for every message.
 * Each call writes an LVITEMW at the block's start, and Cell receives its text at offset 512. Rows
 * calls Cell for each item and column. The two free functions walk a window's descendants with
 * callbacks that fill a ChildSearch.
 */
#include "tests/win32/netviews/RemoteListView.h"

#include <commctrl.h>

#include <cstddef>

namespace tallyra::netviews::test {
namespace {

constexpr SIZE_T kMemory = 4096;
// The text area runs from byte 512 to 1024 (256 wide characters), inside the 4096-byte block.
constexpr SIZE_T kTextOffset = 512;  // the cell text follows the item record
constexpr int kTextChars = 256;

// CollectLists uses only columns and CollectByText only text, so each search leaves the other
// field unset.
struct ChildSearch {
  int columns;
  const wchar_t* text;
  std::vector<HWND> found;
};

// EnumChildWindows also visits grandchildren, so lists nested in panels are found. Returning TRUE
// keeps the walk going.
BOOL CALLBACK CollectLists(HWND child, LPARAM param) {
  auto* search = reinterpret_cast<ChildSearch*>(param);
  wchar_t className[32] = {};
  GetClassNameW(child, className, 32);
  // The class name compares case-insensitively, and the column count must match exactly.
  if (lstrcmpiW(className, WC_LISTVIEWW) == 0 &&
      Header_GetItemCount(ListView_GetHeader(child)) == search->columns)
    search->found.push_back(child);
  return TRUE;
}

BOOL CALLBACK CollectByText(HWND child, LPARAM param) {
  auto* search = reinterpret_cast<ChildSearch*>(param);
  wchar_t text[64] = {};
  GetWindowTextW(child, text, 64);
  // An exact, case-sensitive match on at most 63 characters of the caption.
  if (lstrcmpW(text, search->text) == 0) search->found.push_back(child);
  return TRUE;
}

}  // namespace

// If opening the process or committing memory fails, memory_ stays null: Cell returns empty
// strings and Select does nothing.
RemoteListView::RemoteListView(HWND list) : list_(list) {
  DWORD id = 0;
  GetWindowThreadProcessId(list, &id);
  process_.reset(OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, id));
  if (process_)
    memory_ = VirtualAllocEx(process_.get(), nullptr, kMemory, MEM_COMMIT, PAGE_READWRITE);
}

// Freed before process_ closes the handle, which happens after this body.
RemoteListView::~RemoteListView() {
  if (memory_) VirtualFreeEx(process_.get(), memory_, 0, MEM_RELEASE);
}

// The count comes back as the message's return value, so it needs no remote memory.
int RemoteListView::Count() const { return ListView_GetItemCount(list_); }

std::wstring RemoteListView::Cell(int item, int column) const {
  if (!memory_) return L"";
  auto* remoteText = static_cast<std::byte*>(memory_) + kTextOffset;
  LVITEMW record{};
  record.iSubItem = column;
  record.pszText = reinterpret_cast<LPWSTR>(remoteText);
  record.cchTextMax = kTextChars;
  // The record is rewritten on every call, because the list view may change the remote copy while
  // answering.
  WriteProcessMemory(process_.get(), memory_, &record, sizeof record, nullptr);
  // The return value is the number of characters copied. It sets the string's length, so embedded
  // zeros or stale bytes past it are ignored.
  const auto length = SendMessageW(list_, LVM_GETITEMTEXTW, static_cast<WPARAM>(item),
                                   reinterpret_cast<LPARAM>(memory_));
  wchar_t text[kTextChars] = {};
  ReadProcessMemory(process_.get(), remoteText, text, sizeof text, nullptr);
  return std::wstring(text, static_cast<std::size_t>(length));
}

std::vector<std::vector<std::wstring>> RemoteListView::Rows(int columns) const {
  std::vector<std::vector<std::wstring>> rows;
  // The count is read once, so items added during the walk are not read.
  for (int item = 0, count = Count(); item < count; ++item) {
    std::vector<std::wstring> row;
    for (int column = 0; column < columns; ++column) row.push_back(Cell(item, column));
    rows.push_back(std::move(row));
  }
  return rows;
}

void RemoteListView::Select(int item) const {
  if (!memory_) return;
  LVITEMW record{};
  // Mask and state both name selected and focused, so the item gains both.
  record.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  record.state = LVIS_SELECTED | LVIS_FOCUSED;
  WriteProcessMemory(process_.get(), memory_, &record, sizeof record, nullptr);
  SendMessageW(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(item),
               reinterpret_cast<LPARAM>(memory_));
}

std::vector<HWND> ListViewsWithColumns(HWND window, int columns) {
  ChildSearch search{columns, nullptr, {}};
  EnumChildWindows(window, CollectLists, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND ChildWithText(HWND window, const wchar_t* text) {
  ChildSearch search{0, text, {}};
  EnumChildWindows(window, CollectByText, reinterpret_cast<LPARAM>(&search));
  // The first match in enumeration order, or null when none matched.
  return search.found.empty() ? nullptr : search.found.front();
}

}  // namespace tallyra::netviews::test
