#include "common/win32/Win32Clipboard.h"

#include <gtest/gtest.h>

#include <string>

#include "common/win32/Handles.h"
#include "tests/win32/common/ChildProcesses.h"

namespace tallyra::win32 {
namespace {

using tallyra::test::ClipboardText;

TEST(Win32Clipboard, PutsTheTextThereAsUnicode) {
  // A clipboard opened without an owner window takes no data.
  UniqueWindow owner(CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, nullptr, nullptr,
                                     GetModuleHandleW(nullptr), nullptr));
  Win32Clipboard clipboard(owner.get());
  ASSERT_TRUE(clipboard.SetText("192.168.1.10 地址"));
  EXPECT_EQ(ClipboardText(), L"192.168.1.10 地址");
}

}  // namespace
}  // namespace tallyra::win32
