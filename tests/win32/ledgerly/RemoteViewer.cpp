/*
 * Drives and reads a viewer process's window from the test process. SaveThroughDialog posts a
 * command, then fills in and confirms the save dialog it opens. StatusPartText and ListCellText
 * ask controls owned by the viewer for text. Those controls cannot write into this process's
 * buffers, so each call commits a block in the viewer's address space through LentMemory, sends
 * the message pointing there, and copies the answer back. The block lives for that one call.
 */
#include "tests/win32/ledgerly/RemoteViewer.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/win32/Handles.h"
#include "common/win32/Wide.h"

namespace tallyra::ledgerly::win32 {
namespace {

// Memory lent in another process for one message's answer.
class LentMemory {
 public:
  // process_ is declared before at_, so it is opened first, which the at_ initialiser relies on.
  // If OpenProcess or VirtualAllocEx fails, at_ is null, and Write and Read then return false
  // without touching memory.
  LentMemory(DWORD process, std::size_t size)
      : process_(
            OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, process)),
        at_(process_ ? VirtualAllocEx(process_.get(), nullptr, size, MEM_COMMIT, PAGE_READWRITE)
                     : nullptr) {}
  // Size 0 with MEM_RELEASE frees the whole allocation. The body runs before members are
  // destroyed, so the process handle is still open here.
  ~LentMemory() {
    if (at_) VirtualFreeEx(process_.get(), at_, 0, MEM_RELEASE);
  }
  // A copy would release the same remote block a second time.
  LentMemory(const LentMemory&) = delete;
  LentMemory& operator=(const LentMemory&) = delete;

  // An address in the other process: usable only as a message argument or an offset base, never
  // dereferenced here.
  char* At() const { return static_cast<char*>(at_); }
  bool Write(std::size_t offset, const void* from, std::size_t size) const {
    return at_ && WriteProcessMemory(process_.get(), At() + offset, from, size, nullptr);
  }
  bool Read(std::size_t offset, void* into, std::size_t size) const {
    return at_ && ReadProcessMemory(process_.get(), At() + offset, into, size, nullptr);
  }

 private:
  tallyra::win32::UniqueHandle process_;
  void* at_;
};

}  // namespace

std::string Bytes(const std::filesystem::path& path) {
  std::ostringstream bytes;
  // Binary mode keeps \r\n pairs as they are written on disk.
  bytes << std::ifstream(path, std::ios::binary).rdbuf();
  return bytes.str();
}

void SaveThroughDialog(const LedgerlyProcess& viewer, HWND window, int command,
                       const std::filesystem::path& file, int filter) {
  // Posted, not sent: the command opens a modal dialog, so a sent message would not return while
  // the dialog is up.
  PostMessageW(window, WM_COMMAND, command, 0);
  // The visibility check skips a dialog window that exists but is not shown yet.
  HWND dialog = e2e::WaitForTopWindow(viewer.Id(), L"#32770",
                                      [](HWND found) { return IsWindowVisible(found) != FALSE; });
  ASSERT_NE(dialog, nullptr);
  if (filter > 0) {
    constexpr int kFilterBox = 0x470;  // cmb1, the dialog's file types
    HWND types = GetDlgItem(dialog, kFilterBox);
    ASSERT_NE(types, nullptr);
    // filter is 1-based and the combo box is 0-based, so filter 2 selects index 1. CB_ERR means
    // the index is past the list.
    ASSERT_NE(SendMessageW(types, CB_SETCURSEL, filter - 1, 0), CB_ERR);
    // As a choice in the list tells it: Wine's dialog takes the one, Windows' the other.
    for (WORD notice : {CBN_SELCHANGE, CBN_SELENDOK})
      SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(kFilterBox, notice),
                   reinterpret_cast<LPARAM>(types));
  }
  constexpr int kFileNameBox = 0x47C;  // cmb13, the dialog's file name
  SetDlgItemTextW(dialog, kFileNameBox, file.c_str());
  // Posted for the same reason as the command: confirming may run work in the viewer before the
  // dialog closes.
  PostMessageW(dialog, WM_COMMAND, IDOK, 0);
  // Gone before the next command looks for its own dialog.
  ASSERT_TRUE(e2e::WaitUntil([&] { return !IsWindow(dialog); }));
}

std::string StatusPartText(DWORD process, HWND status, int part) {
  wchar_t text[512] = {};
  LentMemory lent(process, sizeof text);
  // A failed allocation returns an empty string, the same as an empty part.
  if (!lent.At()) return {};
  SendMessageW(status, SB_GETTEXTW, part, reinterpret_cast<LPARAM>(lent.At()));
  // Reading one wide character less than the buffer leaves its zeroed last element as a
  // terminator, so at most 511 characters come back.
  return lent.Read(0, text, sizeof text - sizeof(wchar_t)) ? tallyra::win32::FromWide(text)
                                                           : std::string();
}

std::string ListCellText(DWORD process, HWND list, int row, int subItem) {
  wchar_t text[256] = {};
  // One block holds the item record, with the text buffer directly after it.
  LentMemory lent(process, sizeof(LVITEMW) + sizeof text);
  LVITEMW item{};
  item.iSubItem = subItem;
  // pszText is an address in the viewer's space, just past the record. cchTextMax of 255 matches
  // the 255 characters read back into the 256-element local buffer.
  item.pszText = reinterpret_cast<wchar_t*>(lent.At() + sizeof(LVITEMW));
  item.cchTextMax = 255;
  // The list view reads iSubItem and pszText from the remote copy, so the record must be written
  // before the message.
  if (!lent.Write(0, &item, sizeof item)) return {};
  SendMessageW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(lent.At()));
  return lent.Read(sizeof(LVITEMW), text, sizeof text - sizeof(wchar_t))
             ? tallyra::win32::FromWide(text)
             : std::string();
}

}  // namespace tallyra::ledgerly::win32
