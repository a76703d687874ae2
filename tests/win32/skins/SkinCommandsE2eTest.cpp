// Tallyra.exe's skin commands end to end: each writes SkinPath at once, the
// window shows the skin, and the next start uses SkinPath; a skin file that
// cannot be read is reported and the look stays.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

#include "tallyra/core/Action.h"
#include "tests/win32/ui/TallyraProcess.h"

namespace tallyra::e2e {
namespace {

// The status bar's background in each look; the skins in install/skins say so.
constexpr COLORREF kDefaultStatusBar = RGB(0xD5, 0xE1, 0xF0);
constexpr COLORREF kDarkStatusBar = RGB(0x16, 0x18, 0x1C);

// Builds the path under drive Z: from TALLYRA_INSTALL_DIR, turning each '/' into '\'; the name is
// widened one byte at a time, so only ASCII names come through whole. With an install dir of
// "/opt/t" and "dark.ini" this gives "Z:\opt\t\skins\dark.ini".
std::wstring InstalledSkin(const char* name) {
  std::wstring path = L"Z:";
  for (const char* c = TALLYRA_INSTALL_DIR; *c; ++c) path += *c == '/' ? L'\\' : wchar_t(*c);
  return path + L"\\skins\\" + std::wstring(name, name + strlen(name));
}

std::wstring SkinPath(const std::wstring& folder) {
  wchar_t value[1024] = {};
  GetPrivateProfileStringW(L"Options", L"SkinPath", L"<none>", value, 1024,
                           (folder + L"\\Tallyra.ini").c_str());
  return value;
}

// Posted, not sent: a command that opens a modal window, such as LoadSkin's file dialog, would
// otherwise hold the test. The action goes in the low word as a menu-style command with
// notification code 0.
void RunAction(HWND window, core::Action action) {
  PostMessageW(window, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(action), 0), 0);
}

// What the screen shows just inside the status bar's left end, with the
// window above the windows of tests running beside this one.
COLORREF StatusBarColour(HWND window) {
  // GetPixel below reads the screen, not the window, so the window has to be on top;
  // SWP_NOACTIVATE leaves the focus where it is.
  SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  HWND bar = FindWindowExW(window, nullptr, STATUSCLASSNAMEW, nullptr);
  RECT frame{};
  GetWindowRect(bar, &frame);
  HDC screen = GetDC(nullptr);
  // Screen coordinates: two pixels right of and three down from the bar's top-left corner.
  const COLORREF pixel = GetPixel(screen, frame.left + 2, frame.top + 3);
  ReleaseDC(nullptr, screen);
  return pixel;
}

// The repaint follows a posted command, so the colour is polled until it matches or WaitUntil
// gives up.
bool ShowsStatusBar(HWND window, COLORREF colour) {
  return WaitUntil([&] { return StatusBarColour(window) == colour; });
}

class SkinCommandsE2e : public ::testing::Test {
 protected:
  // Each test starts from its own fresh folder, so Tallyra.ini has no SkinPath and the first start
  // shows the plain look.
  std::wstring folder = FreshProgramFolder();
};

TEST_F(SkinCommandsE2e, EachCommandWritesSkinPathAndTheNextStartUsesIt) {
  const std::wstring dark = folder + L"\\dark.ini";
  // Copied into the program folder so that the full path typed into the dialog can be compared
  // with SkinPath afterwards.
  ASSERT_TRUE(CopyFileW(InstalledSkin("dark.ini").c_str(), dark.c_str(), FALSE));
  // In the plain look the status bar shows the system's button face colour.
  const COLORREF plain = GetSysColor(COLOR_BTNFACE);
  {
    TallyraProcess tallyra(folder);
    HWND window = tallyra.MainWindow();
    ASSERT_TRUE(ShowByHotKey(window));
    EXPECT_TRUE(ShowsStatusBar(window, plain));

    RunAction(window, core::Action::LoadBuiltInSkin);
    // The built-in skin is recorded as the word "default", not as a path.
    EXPECT_TRUE(WaitUntil([&] { return SkinPath(folder) == L"default"; }));
    EXPECT_TRUE(ShowsStatusBar(window, kDefaultStatusBar));

    RunAction(window, core::Action::ClearSkin);
    EXPECT_TRUE(WaitUntil([&] { return SkinPath(folder).empty(); }));
    EXPECT_TRUE(ShowsStatusBar(window, plain));

    RunAction(window, core::Action::LoadSkin);
    HWND dialog = WaitForTopWindow(tallyra.Id(), L"#32770",
                                   [](HWND found) { return WindowText(found) == L"打开皮肤文件"; });
    ASSERT_TRUE(dialog);
    // The dialog is found by its standard class and its title, so another #32770 window of the
    // process is not taken for it.
    constexpr int kFileNameBox = 0x47C;  // cmb13, the dialog's file name
    SetDlgItemTextW(dialog, kFileNameBox, dark.c_str());
    // IDOK accepts the name typed into the file name box, as if the user had pressed Open.
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(WaitUntil([&] { return SkinPath(folder) == dark; })) << SkinPath(folder);
    EXPECT_TRUE(ShowsStatusBar(window, kDarkStatusBar));

    RunAction(window, core::Action::StopProgram);
    // Exit code 0 shows that StopProgram ended the program normally.
    EXPECT_EQ(tallyra.WaitForExit(), 0u);
  }
  {
    // The second start must show the dark skin from the SkinPath written in the first run; it then
    // switches to the built-in skin for the third start.
    TallyraProcess tallyra(folder);
    HWND window = tallyra.MainWindow();
    ASSERT_TRUE(ShowByHotKey(window));
    EXPECT_TRUE(ShowsStatusBar(window, kDarkStatusBar));
    RunAction(window, core::Action::LoadBuiltInSkin);
    EXPECT_TRUE(WaitUntil([&] { return SkinPath(folder) == L"default"; }));
    RunAction(window, core::Action::StopProgram);
    EXPECT_EQ(tallyra.WaitForExit(), 0u);
  }
  TallyraProcess tallyra(folder);
  HWND window = tallyra.MainWindow();
  ASSERT_TRUE(ShowByHotKey(window));
  EXPECT_TRUE(ShowsStatusBar(window, kDefaultStatusBar));
}

TEST_F(SkinCommandsE2e, ASkinFileThatCannotBeReadAtStartIsReportedAndTheLookStaysPlain) {
  // An unreadable path is written before the program starts, so it is met while loading at start.
  WritePrivateProfileStringW(L"Options", L"SkinPath", L"C:\\nowhere\\gone.ini",
                             (folder + L"\\Tallyra.ini").c_str());
  TallyraProcess tallyra(folder);
  // The report box comes up during startup, before the main window is used.
  HWND box = tallyra.MessageBoxWindow();
  ASSERT_TRUE(box);
  const std::wstring report = L"无法读取皮肤文件\"C:\\nowhere\\gone.ini\"，界面保持不变。";
  // The box exists a moment before its text does.
  EXPECT_TRUE(WaitUntil([&] { return DialogText(box).find(report) != std::wstring::npos; }))
      << DialogText(box).size();
  // Dismissing the box lets startup go on to the main window.
  PostMessageW(box, WM_COMMAND, IDOK, 0);

  HWND window = tallyra.MainWindow();
  ASSERT_TRUE(ShowByHotKey(window));
  EXPECT_TRUE(ShowsStatusBar(window, GetSysColor(COLOR_BTNFACE)));
  bool logged = false;
  // The same report must also be in the event log's list box.
  for (const std::wstring& line : ListBoxLines(window))
    logged = logged || line.find(report) != std::wstring::npos;
  EXPECT_TRUE(logged);
  // A failed load leaves SkinPath as it was; it is not cleared.
  EXPECT_EQ(SkinPath(folder), L"C:\\nowhere\\gone.ini");
}

}  // namespace
}  // namespace tallyra::e2e
