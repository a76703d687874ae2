/*
 * Tests the subclass helper on a real static control. One handler per window sees each message
 * first and may answer it, CallOriginalProc reaches the control's own procedure past the handler,
 * and RemoveSubclass leaves a procedure set later in the chain working. The entry also goes when
 * the window is destroyed. The fixture's handler records every message and answers
 * WM_GETTEXTLENGTH with 42 once answerLength is set.
 */
#include "common/win32/WindowSubclass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace tallyra::win32 {
namespace {

// A plain static control and what the handler saw of it.
class WindowSubclassTest : public ::testing::Test {
 protected:
  ~WindowSubclassTest() override {
    if (IsWindow(window)) DestroyWindow(window);
  }

  // Leaves handled untouched and returns 0 for every other message, so the window's own procedure
  // answers those.
  static LRESULT Handler(void* context, HWND, UINT message, WPARAM, LPARAM, bool& handled) {
    auto* self = static_cast<WindowSubclassTest*>(context);
    self->seen.push_back(message);
    if (message == WM_GETTEXTLENGTH && self->answerLength) {
      handled = true;
      return 42;
    }
    return 0;
  }

  HWND window = CreateWindowExW(0, L"STATIC", L"text", 0, 0, 0, 10, 10, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  std::vector<UINT> seen;
  bool answerLength = false;
};

TEST_F(WindowSubclassTest, TheHandlerSeesMessagesFirstAndTheWindowAnswersTheRest) {
  ASSERT_TRUE(AddSubclass(window, &Handler, this));
  EXPECT_FALSE(AddSubclass(window, &Handler, this));  // one handler a window
  bool elsewhere = true;
  std::thread([&] { elsewhere = AddSubclass(window, &Handler, this); }).join();
  EXPECT_FALSE(elsewhere);  // nor from another thread
  // The control's text has four characters, so 4 comes from the control and 42 from the handler.
  EXPECT_EQ(GetWindowTextLengthW(window), 4);
  answerLength = true;
  EXPECT_EQ(GetWindowTextLengthW(window), 42);
  // CallOriginalProc skips the handler: the count of two afterwards shows this call added nothing
  // to seen.
  EXPECT_EQ(CallOriginalProc(window, WM_GETTEXTLENGTH, 0, 0), 4);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), WM_GETTEXTLENGTH), 2);

  RemoveSubclass(window);
  EXPECT_EQ(GetWindowTextLengthW(window), 4);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), WM_GETTEXTLENGTH), 2);
}

TEST_F(WindowSubclassTest, AProcedurePutInFrontLaterKeepsWorkingAfterTheRemoval) {
  static WNDPROC below = nullptr;
  ASSERT_TRUE(AddSubclass(window, &Handler, this));
  // below receives the procedure the subclass installed, and the new front procedure forwards to
  // it; it is static because a captureless lambda cannot reach the test.
  below = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
      window, GWLP_WNDPROC,
      reinterpret_cast<LONG_PTR>(+[](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        return CallWindowProcW(below, w, m, wp, lp);
      })));
  RemoveSubclass(window);
  EXPECT_EQ(GetWindowTextLengthW(window), 4);
  EXPECT_TRUE(seen.empty());  // the handler is gone, the chain stays whole
}

TEST_F(WindowSubclassTest, TheHandlerSeesTheWindowsEndAndTheEntryGoesWithIt) {
  ASSERT_TRUE(AddSubclass(window, &Handler, this));
  DestroyWindow(window);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), static_cast<UINT>(WM_NCDESTROY));
  EXPECT_EQ(CallOriginalProc(window, WM_GETTEXTLENGTH, 0, 0), 0);  // no entry left
}

}  // namespace
}  // namespace tallyra::win32
