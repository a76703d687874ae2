// The real main window on Tallyra.exe's composition with fakes of the
// system ports: every live command driven through the window's messages or
// keys, its effect observed; the grey ones found grey and without effect.
// With TALLYRA_SCREENSHOTS set, the menus and the about box are captured.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "common/win32/Wide.h"
#include "common/win32/Win32UiThread.h"
#include "tallyra/core/ActionTable.h"
#include "tallyra/core/MenuLayout.h"
#include "tallyra/core/WebLinks.h"
#include "tallyra/ui/win32/ApplicationWindow.h"
#include "tallyra/ui/win32/Commands.h"
#include "tallyra/ui/win32/MainWindow.h"
#include "tallyra/ui/win32/TrayIcon.h"
#include "tests/ui/ProgramFakes.h"
#include "tests/win32/ui/ScreenCapture.h"
#include "tests/win32/ui/TallyraProcess.h"

namespace tallyra::ui {
namespace {

using core::Action;
using core::ActionInfo;
using tallyra::win32::FromWide;
using tallyra::win32::ToWide;
using win32::CommandId;

// The buffer gets one extra character for the terminating null; resizing to GetWindowTextW's
// result, which excludes the null, trims it again.
std::wstring TextOf(HWND window) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

using e2e::Children;
using e2e::ClassOf;

// A check of what runs inside a modal loop (a menu or a dialog): the
// thread's timer calls it until it returns true.
std::function<bool()> g_insideModal;

// A thread timer with no window, so menu and dialog modal loops dispatch it too. Once the check
// returns true, it clears g_insideModal and kills itself.
void CALLBACK ModalTimer(HWND, UINT, UINT_PTR timer, DWORD) {
  if (g_insideModal && g_insideModal()) {
    g_insideModal = nullptr;
    KillTimer(nullptr, timer);
  }
}

// Builds the real main window over faked system ports. SetUp takes the window offline, starts it
// and shows it, then pumps 100 ms so its start-up messages run.
class MainWindowCommandsTest : public ::testing::Test, protected test::ProgramFakes {
 protected:
  void SetUp() override {
    PullCable();  // offline, so exit asks nothing
    window.Start(program.Logic(), program);
    window.Views().window.ShowMainWindow();
    Pump(100);
  }
  HWND Window() { return window.Handle(); }

  // Runs the thread's messages, shortcut keys included, for `ms`.
  void Pump(int ms) {
    const ULONGLONG until = GetTickCount64() + static_cast<ULONGLONG>(ms);
    do {
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // Accelerators are translated first, as the program's own loop does, so shortcut keys
        // arrive as WM_COMMAND.
        if (TranslateAcceleratorW(Window(), window.Accelerators(), &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
      // At least one pass runs even for ms = 0; the 5 ms sleep keeps the loop from spinning.
      Sleep(5);
    } while (GetTickCount64() < until);
  }
  void Command(Action action) { SendMessageW(Window(), WM_COMMAND, CommandId(action), 0); }

  // Sends `message` (which opens a modal loop) with `inside` running in the
  // loop until it returns true; false when it never did.
  bool WithinModal(const std::function<bool()>& inside, UINT message, WPARAM wParam,
                   LPARAM lParam) {
    bool done = false;
    // After 15 s the check closes any menu and reports true, so the timer stops; done stays false
    // and the test fails instead of hanging.
    const ULONGLONG deadline = GetTickCount64() + 15'000;
    g_insideModal = [&] {
      if (GetTickCount64() > deadline) {
        EndMenu();
        return done = false, true;
      }
      return done = inside();
    };
    // Armed before SendMessageW, because SendMessageW does not return until the modal loop it
    // opens has ended.
    SetTimer(nullptr, 0, 100, ModalTimer);
    SendMessageW(Window(), message, wParam, lParam);
    // Lets messages left over after the loop closes run before the result is read.
    Pump(100);
    return done;
  }
  // The dialog of this process with that caption, once it is up.
  static HWND Dialog(std::string_view caption) {
    // "#32770" is the dialog window class; only a visible dialog counts as up.
    HWND found = FindWindowW(L"#32770", ToWide(caption).c_str());
    return found && IsWindowVisible(found) ? found : nullptr;
  }
  // Captures an open menu, then closes it.
  bool ShootMenu(const wchar_t* name, UINT message, WPARAM wParam, LPARAM lParam = 0) {
    int ticks = 0;
    return WithinModal(
        [&] {
          // Skips the first three ticks, about 300 ms at the 100 ms period.
          if (++ticks < 4) return false;  // the menu's first paint
          e2e::SaveScreenshot(name);
          EndMenu();
          return true;
        },
        message, wParam, lParam);
  }

  HWND PageButton(Action page) {
    for (HWND child : Children(Window()))
      if (FromWide(TextOf(child)) == core::InfoOf(page).caption && ClassOf(child) == L"Button")
        return child;
    return nullptr;
  }
  // GetMenuState returns (UINT)-1 when the menu has no item with that id; the grey test relies on
  // this.
  UINT MenuState(HMENU menu, Action action) {
    return GetMenuState(menu, CommandId(action), MF_BYCOMMAND);
  }

  tallyra::win32::Win32UiThread ui;
  win32::ApplicationWindow application{GetModuleHandleW(nullptr)};
  win32::MainWindow window{GetModuleHandleW(nullptr), application.Handle(), ui};
  Program program{Ports(ui), window.Views(), parts.All()};
};

TEST_F(MainWindowCommandsTest, PageCommandsAndTheirKeysPressThePageButton) {
  // Each page's command must leave that page's button checked.
  for (int page = 0; page < core::kPageCount; ++page) {
    const Action action = core::PageAction(page);
    Command(action);
    EXPECT_EQ(SendMessageW(PageButton(action), BM_GETCHECK, 0, 0), BST_CHECKED)
        << core::InfoOf(action).caption;
  }
  // Ctrl+Alt+N as the keyboard sends it. The display is shared with other
  // suites' windows, which may take the focus between our keys: a few tries.
  std::vector<INPUT> keys;
  // Keys go down in the order Ctrl, Alt, N and come up in reverse.
  for (WORD key : {WORD{VK_CONTROL}, WORD{VK_MENU}, WORD{'N'}})
    keys.push_back(INPUT{INPUT_KEYBOARD, {.ki = {key, 0, 0, 0, 0}}});
  for (WORD key : {WORD{'N'}, WORD{VK_MENU}, WORD{VK_CONTROL}})
    keys.push_back(INPUT{INPUT_KEYBOARD, {.ki = {key, 0, KEYEVENTF_KEYUP, 0, 0}}});
  // Another page is chosen before the keys, so a checked network-state button afterwards is taken
  // as the keys' effect.
  Command(Action::ShowLinkInfo);
  bool shown = false;
  // Up to 5 tries, each bringing the window to the front before the keys are sent.
  for (int attempt = 0; attempt < 5 && !shown; ++attempt) {
    SetForegroundWindow(Window());
    Pump(100);
    SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
    Pump(500);
    shown = SendMessageW(PageButton(Action::ShowNetworkState), BM_GETCHECK, 0, 0) == BST_CHECKED;
  }
  EXPECT_TRUE(shown);
}

TEST_F(MainWindowCommandsTest, CheckCommandsToggleTheirMarkAndEffect) {
  HMENU bar = GetMenu(Window());
  // Each check command runs twice: the first sets the menu mark, the second clears it.
  for (Action action : {Action::HideTrayIcon, Action::SilencePopups}) {
    Command(action);
    EXPECT_TRUE(MenuState(bar, action) & MF_CHECKED) << core::InfoOf(action).caption;
    Command(action);
    EXPECT_FALSE(MenuState(bar, action) & MF_CHECKED) << core::InfoOf(action).caption;
  }
  // "总在最上方" lives in the system menu.
  SendMessageW(Window(), WM_SYSCOMMAND, win32::SystemMenuId(Action::AlwaysOnTop), 0);
  EXPECT_TRUE(GetWindowLongPtrW(Window(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_TRUE(GetMenuState(GetSystemMenu(Window(), FALSE), win32::SystemMenuId(Action::AlwaysOnTop),
                           MF_BYCOMMAND) &
              MF_CHECKED);
  SendMessageW(Window(), WM_SYSCOMMAND, win32::SystemMenuId(Action::AlwaysOnTop), 0);
  EXPECT_FALSE(GetMenuState(GetSystemMenu(Window(), FALSE),
                            win32::SystemMenuId(Action::AlwaysOnTop), MF_BYCOMMAND) &
               MF_CHECKED);
  // Wine may keep WS_EX_TOPMOST after HWND_NOTOPMOST while the window owns
  // top-most windows (its tooltips), so the mark is what is checked here.
}

TEST_F(MainWindowCommandsTest, ViewerSyncWebAndShowCommandsReachTheirPorts) {
  Command(Action::ViewThisYear);
  // Exactly one program start is expected, with argument "3".
  ASSERT_EQ(programs.started.size(), 1u);
  EXPECT_EQ(programs.started[0].argument, "3");
  Command(Action::SyncTime);
  EXPECT_NE(std::ranges::find(partsLog, "sync time"), partsLog.end());
  Command(Action::Help);
  Command(Action::VisitHomePage);
  Command(Action::MailSupport);
  // The three shell opens must appear in the order the commands were sent.
  EXPECT_EQ(shell.opened,
            (std::vector<std::string>{std::string(core::kHelpPage), std::string(core::kHomePage),
                                      std::string(core::kSupportMail)}));
  ShowWindow(Window(), SW_HIDE);
  Command(Action::ShowMainWindow);
  EXPECT_TRUE(IsWindowVisible(Window()));
}

TEST_F(MainWindowCommandsTest, AboutBoxShowsTheProductAndItsLinksAndClosesWithOk) {
  std::wstring texts;
  bool linkOpened = false;
  ASSERT_TRUE(WithinModal(
      [&] {
        // Returns false until the dialog is visible, so the timer keeps polling.
        HWND about = Dialog(core::kAboutCaption);
        if (!about) return false;
        Sleep(300);  // its first paint, for the capture
        for (HWND child : Children(about)) texts += TextOf(child) + L"\n";
        e2e::SaveScreenshot(L"about");
        // The first link, as a click on it reports.
        for (HWND child : Children(about))
          if (FromWide(TextOf(child)) == core::kAboutLinks[0].text) {
            // Sends the dialog the STN_CLICKED notification a click on that link control would
            // send.
            SendMessageW(about, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(child), STN_CLICKED),
                         reinterpret_cast<LPARAM>(child));
            linkOpened = !shell.opened.empty();
          }
        // IDOK closes the dialog and ends its modal loop, which lets WithinModal's SendMessageW
        // return.
        SendMessageW(about, WM_COMMAND, IDOK, 0);
        return true;
      },
      WM_COMMAND, CommandId(Action::About), 0));
  for (std::string_view text : {core::kAboutProduct, core::kAboutVersion, core::kAboutPlatform,
                                core::kAboutOk, core::kAboutLinks[2].text})
    EXPECT_NE(texts.find(ToWide(text)), std::wstring::npos) << text;
  EXPECT_TRUE(linkOpened);
  EXPECT_EQ(shell.opened, std::vector<std::string>{std::string(core::kHomePage)});
  // After the loop no visible dialog with that caption remains.
  EXPECT_FALSE(Dialog(core::kAboutCaption));
}

TEST_F(MainWindowCommandsTest, TheTrayMenuStaysShutWhileADialogIsOpen) {
  int ticks = 0;
  bool menuShown = false;
  HWND about = nullptr;
  ASSERT_TRUE(WithinModal(
      [&] {
        // First phase: once the about box is up, a tray right-click is posted, so it is handled
        // inside the dialog's loop.
        if (!about) {
          about = Dialog(core::kAboutCaption);
          if (about) PostMessageW(Window(), win32::TrayIcon::kCallbackMessage, 0, WM_RBUTTONDOWN);
          return false;
        }
        // "#32768" is the menu window class; any visible menu is recorded as shown and closed.
        HWND menu = FindWindowW(L"#32768", nullptr);
        if (menu && IsWindowVisible(menu)) {
          menuShown = true;
          EndMenu();
        }
        // Waits five more ticks, about half a second, for a menu to appear before closing the
        // dialog.
        if (++ticks < 5) return false;
        EXPECT_TRUE(IsWindowVisible(about));
        SendMessageW(about, WM_COMMAND, IDOK, 0);
        return true;
      },
      WM_COMMAND, CommandId(Action::About), 0));
  EXPECT_FALSE(menuShown);
  // With the dialog closed the menu opens again.
  EXPECT_TRUE(WithinModal(
      [] {
        HWND menu = FindWindowW(L"#32768", nullptr);
        if (!menu || !IsWindowVisible(menu)) return false;
        EndMenu();
        return true;
      },
      win32::TrayIcon::kCallbackMessage, 0, WM_RBUTTONDOWN));
}

TEST_F(MainWindowCommandsTest, SaveLogAsksWithItsDialogAndWritesTheChosenFile) {
  // A folder name from the tick count keeps runs from sharing a folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("tallyra-log-" + std::to_string(GetTickCount()));
  std::filesystem::create_directories(folder);
  const std::string chosen = (folder / "events").string();
  ASSERT_TRUE(WithinModal(
      [&] {
        HWND dialog = Dialog("保存到...");
        if (!dialog) return false;
        // Puts the path, without an extension, into the dialog's visible edit boxes; the file is
        // then expected at chosen + ".txt".
        for (HWND child : Children(dialog))
          if (ClassOf(child) == L"Edit" && IsWindowVisible(child))
            SetWindowTextW(child, ToWide(chosen).c_str());
        SendMessageW(dialog, WM_COMMAND, IDOK, 0);
        return true;
      },
      WM_COMMAND, CommandId(Action::SaveEventLog), 0));
  const auto saved = files.ReadFile(chosen + ".txt");
  ASSERT_TRUE(saved);
  // The log is read through the fake files, so the expected line is converted with the same codec
  // before searching.
  EXPECT_NE(saved->find(codec.ToAnsi("已启动").text), std::string::npos);
  std::filesystem::remove_all(folder);
}

TEST_F(MainWindowCommandsTest, ClearButtonEmptiesTheEventLog) {
  HWND log = nullptr;
  HWND clear = nullptr;
  for (HWND child : Children(Window())) {
    if (ClassOf(child) == L"ListBox") log = child;
    // The clear button is found by its control id, the log by being the ListBox.
    if (GetDlgCtrlID(child) == static_cast<int>(win32::kClearEventLogButton)) clear = child;
  }
  ASSERT_TRUE(log && clear);
  // The log starts non-empty from start-up and must be empty after the click.
  EXPECT_GT(SendMessageW(log, LB_GETCOUNT, 0, 0), 0);
  SendMessageW(clear, BM_CLICK, 0, 0);
  Pump(50);
  EXPECT_EQ(SendMessageW(log, LB_GETCOUNT, 0, 0), 0);
}

TEST_F(MainWindowCommandsTest, GreyActionsAreGreyEverywhereAndDoNothing) {
  HMENU bar = GetMenu(Window());
  HWND toolbar = FindWindowExW(Window(), nullptr, TOOLBARCLASSNAMEW, nullptr);
  std::set<Action> onToolbar;
  for (const core::ToolbarEntry& button : core::ToolbarLayout()) onToolbar.insert(button.action);
  const std::vector<std::string> logBefore = partsLog;
  for (const ActionInfo& info : core::ActionTable()) {
    const UINT state = MenuState(bar, info.action);
    // Live and enabled, but for the disconnect command: the window starts offline.
    const bool enabled = info.enabled && info.action != Action::Disconnect;
    // Skips actions with no item in the menu bar, for which MenuState returns (UINT)-1.
    if (state != static_cast<UINT>(-1)) {
      EXPECT_EQ((state & MF_GRAYED) != 0, !enabled) << info.caption;
    }
    if (onToolbar.contains(info.action)) {
      EXPECT_EQ(SendMessageW(toolbar, TB_ISBUTTONENABLED, CommandId(info.action), 0) != 0, enabled)
          << info.caption;
    }
    // Greyed commands are sent anyway; the logs and fakes afterwards must show no effect.
    if (!enabled) Command(info.action);
  }
  EXPECT_EQ(partsLog, logBefore);
  EXPECT_TRUE(shell.opened.empty());
  EXPECT_TRUE(programs.started.empty());
}

TEST_F(MainWindowCommandsTest, MenusOpenAndAreCaptured) {
  // SC_KEYMENU with a letter opens the bar menu with that mnemonic; a space opens the system menu.
  for (auto [name, key] : {std::pair{L"menu-file", L'f'}, std::pair{L"menu-view", L'v'},
                           std::pair{L"menu-tools", L't'}, std::pair{L"menu-help", L'h'}}) {
    EXPECT_TRUE(ShootMenu(name, WM_SYSCOMMAND, SC_KEYMENU, key)) << FromWide(name);
  }
  EXPECT_TRUE(ShootMenu(L"menu-system", WM_SYSCOMMAND, SC_KEYMENU, L' '));
  // The tray menu's first submenu must make "show main window" its default item.
  EXPECT_EQ(GetMenuDefaultItem(GetSubMenu(window.TrayMenu(), 0), FALSE, 0),
            CommandId(Action::ShowMainWindow));
  EXPECT_TRUE(ShootMenu(L"menu-tray", win32::TrayIcon::kCallbackMessage, 0, WM_RBUTTONDOWN));
  // Fakes the TBN_DROPDOWN notification a click on the ad-blocking button's arrow sends, from the
  // toolbar and with that button's id.
  NMTOOLBARW dropDown{};
  dropDown.hdr.hwndFrom = FindWindowExW(Window(), nullptr, TOOLBARCLASSNAMEW, nullptr);
  dropDown.hdr.code = TBN_DROPDOWN;
  dropDown.iItem = static_cast<int>(CommandId(Action::AdBlockingMenu));
  EXPECT_TRUE(
      ShootMenu(L"menu-toolbar-ad-blocking", WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&dropDown)));
}

}  // namespace
}  // namespace tallyra::ui
