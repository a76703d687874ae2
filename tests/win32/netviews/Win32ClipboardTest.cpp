/*
 * Checks that Win32Clipboard, given a real owner window, puts a narrow string with non-ASCII text
 * on the clipboard as CF_UNICODETEXT, read back through the raw clipboard calls.
 */
#include "tallyra/netviews/win32/Win32Clipboard.h"

#include <gtest/gtest.h>

#include <string>

#include "common/win32/Handles.h"

namespace tallyra::netviews {
namespace {

std::wstring ClipboardText() {
  std::wstring text;
  // Returns a marker rather than empty text when the clipboard cannot be opened, so a failed
  // comparison shows why.
  if (!OpenClipboard(nullptr)) return L"(not opened)";
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = chars;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

TEST(Win32Clipboard, PutsTheTextThereAsUnicode) {
  // A clipboard opened without an owner window takes no data.
  tallyra::win32::UniqueWindow owner(CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, nullptr,
                                                     nullptr, GetModuleHandleW(nullptr), nullptr));
  win32::Win32Clipboard clipboard(owner.get());
  ASSERT_TRUE(clipboard.SetText("192.168.1.10 地址"));
  EXPECT_EQ(ClipboardText(), L"192.168.1.10 地址");
}

}  // namespace
}  // namespace tallyra::netviews
