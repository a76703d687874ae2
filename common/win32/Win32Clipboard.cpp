#include "common/win32/Win32Clipboard.h"

#include <cstring>
#include <memory>

#include "common/win32/Wide.h"

namespace tallyra::win32 {
namespace {

struct GlobalFreer {
  void operator()(HGLOBAL memory) const { GlobalFree(memory); }
};

// Another program (a clipboard viewer, a reader, Wine's bridge to the X
// selection) may hold the clipboard for a moment; on a busy machine that
// moment can pass 200 ms, so the copy waits up to a second before it gives up.
bool OpenWhenFree(HWND owner) {
  const ULONGLONG giveUp = GetTickCount64() + 1000;
  while (!OpenClipboard(owner)) {
    if (GetTickCount64() >= giveUp) return false;
    Sleep(10);
  }
  return true;
}

class OpenedClipboard {
 public:
  explicit OpenedClipboard(HWND owner) : open_(OpenWhenFree(owner)) {}
  ~OpenedClipboard() {
    if (open_) CloseClipboard();
  }
  OpenedClipboard(const OpenedClipboard&) = delete;
  OpenedClipboard& operator=(const OpenedClipboard&) = delete;
  explicit operator bool() const { return open_; }

 private:
  bool open_;
};

}  // namespace

bool Win32Clipboard::SetText(std::string_view text) {
  const std::wstring wide = ToWide(text);
  const SIZE_T bytes = (wide.size() + 1) * sizeof(wchar_t);
  std::unique_ptr<void, GlobalFreer> memory(GlobalAlloc(GMEM_MOVEABLE, bytes));
  if (!memory) return false;
  void* target = GlobalLock(memory.get());
  if (!target) return false;
  std::memcpy(target, wide.c_str(), bytes);
  GlobalUnlock(memory.get());

  OpenedClipboard clipboard(owner_);
  if (!clipboard) return false;
  if (!EmptyClipboard() || !SetClipboardData(CF_UNICODETEXT, memory.get())) return false;
  memory.release();  // the clipboard owns it now
  return true;
}

}  // namespace tallyra::win32
