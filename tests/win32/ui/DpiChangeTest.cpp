// The real main window moved to a monitor of another DPI: it takes the
// rectangle Windows suggests, and its pages, their controls and their font
// follow the new DPI; back at 96 they are as they were.
#include <windows.h>

#include <gtest/gtest.h>

#include <string_view>

#include "common/win32/Win32UiThread.h"
#include "tallyra/ui/win32/ApplicationWindow.h"
#include "tallyra/ui/win32/MainWindow.h"
#include "tests/ui/ProgramFakes.h"

namespace tallyra::ui {
namespace {

// Snapshot of the window frame, the first page button's size and that button's font height,
// compared across DPI changes.
struct Measure {
  RECT frame{};
  SIZE pageButton{};
  LONG fontHeight = 0;
};

class DpiChangeTest : public ::testing::Test, protected test::ProgramFakes {
 protected:
  // Starts the window with the program's logic; the members below are built in declaration order,
  // so window can use application and ui.
  void SetUp() override { window.Start(program.Logic(), program); }

  // The first page button on the button panel.
  HWND PageButton() {
    // EnumChildWindows visits every descendant. The callback stops at the first one of class
    // "Button" by returning FALSE, after writing its handle through the LPARAM. found stays null
    // when there is none.
    HWND found = nullptr;
    EnumChildWindows(
        window.Handle(),
        [](HWND child, LPARAM result) {
          wchar_t name[16] = {};
          GetClassNameW(child, name, 16);
          if (std::wstring_view(name) != L"Button") return TRUE;
          *reinterpret_cast<HWND*>(result) = child;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
  }
  Measure Now() {
    Measure measure;
    GetWindowRect(window.Handle(), &measure.frame);
    RECT button{};
    GetWindowRect(PageButton(), &button);
    measure.pageButton = {button.right - button.left, button.bottom - button.top};
    LOGFONTW font{};
    // WM_GETFONT gives the button's font handle; a negative lfHeight is the character height in
    // pixels.
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(PageButton(), WM_GETFONT, 0, 0)), sizeof font,
               &font);
    measure.fontHeight = font.lfHeight;
    return measure;
  }
  // Sends the message Windows would send on a move between monitors: the same DPI for x and y, and
  // a pointer to the suggested rectangle.
  void MoveToDpi(int dpi, RECT suggested) {
    SendMessageW(window.Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&suggested));
  }

  tallyra::win32::Win32UiThread ui;
  win32::ApplicationWindow application{GetModuleHandleW(nullptr)};
  win32::MainWindow window{GetModuleHandleW(nullptr), application.Handle(), ui};
  Program program{Ports(ui), window.Views(), parts.All()};
};

TEST_F(DpiChangeTest, TheWindowTakesTheSuggestedRectangleAndItsPagesScaleBothWays) {
  // Starting at 96 gives a known base, so every later size can be checked as an exact multiple of
  // it.
  window.ScaleTo(96);
  const Measure before = Now();
  ASSERT_GT(before.pageButton.cx, 0);
  const LONG width = before.frame.right - before.frame.left;
  const LONG height = before.frame.bottom - before.frame.top;

  // 192 DPI is twice 96, so the suggestion is twice the size, with its top-left corner at (10,
  // 20).
  const RECT doubled{10, 20, 10 + 2 * width, 20 + 2 * height};
  MoveToDpi(192, doubled);
  const Measure at200 = Now();
  EXPECT_EQ(at200.frame.left, doubled.left);
  EXPECT_EQ(at200.frame.top, doubled.top);
  EXPECT_EQ(at200.frame.right, doubled.right);
  EXPECT_EQ(at200.frame.bottom, doubled.bottom);
  EXPECT_EQ(at200.pageButton.cx, 2 * before.pageButton.cx);
  EXPECT_EQ(at200.pageButton.cy, 2 * before.pageButton.cy);
  // 9 × 192 / 72 = 24 pixels, negative because it is a character height.
  EXPECT_EQ(at200.fontHeight, -24);  // 9 points at 192 DPI

  MoveToDpi(96, before.frame);
  const Measure back = Now();
  EXPECT_EQ(back.pageButton.cx, before.pageButton.cx);
  EXPECT_EQ(back.pageButton.cy, before.pageButton.cy);
  // 9 × 96 / 72 = 12, so the font is back at its 96-DPI size.
  EXPECT_EQ(back.fontHeight, -12);
}

}  // namespace
}  // namespace tallyra::ui
