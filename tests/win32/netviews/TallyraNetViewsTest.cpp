// Tallyra.exe with its network-state and process pages, driven through the
// window as a user would.
#include <gtest/gtest.h>

// clang-format off
#include <winsock2.h>
#include <ws2tcpip.h>
// clang-format on

#include <algorithm>
#include <memory>
#include <string>

#include "common/win32/Handles.h"
#include "tallyra/ui/win32/Commands.h"
#include "tests/win32/common/ChildProcesses.h"
#include "tests/win32/netviews/LoopbackListeners.h"
#include "tests/win32/netviews/RemoteListView.h"
#include "tests/win32/netviews/WindowPicture.h"
#include "tests/win32/ui/TallyraProcess.h"

namespace tallyra::netviews::test {
namespace {

using namespace tallyra::e2e;
using Rows = std::vector<std::vector<std::wstring>>;

// These counts identify each page's list, since OnlyList finds lists by their header column count.
constexpr int kConnectionColumns = 5;
constexpr int kProcessColumns = 2;

// Posted, because the program runs in another process and some commands may not return promptly.
void Command(HWND window, UINT command) { PostMessageW(window, WM_COMMAND, command, 0); }

// A row matches on local address (column 0), decimal port (column 1) and the listening state
// (column 4).
bool Listed(const Rows& rows, const std::wstring& address, std::uint16_t port) {
  return std::any_of(rows.begin(), rows.end(), [&](const std::vector<std::wstring>& row) {
    return row[0] == address && row[1] == std::to_wstring(port) && row[4] == L"监听";
  });
}

class TallyraNetViewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = tallyra.MainWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(ShowByHotKey(window));
  }
  // Null when no list or several lists have that column count, so a test never reads the wrong
  // one.
  HWND OnlyList(int columns) {
    auto lists = ListViewsWithColumns(window, columns);
    return lists.size() == 1 ? lists.front() : nullptr;
  }

  // Each test starts the program in a fresh folder. window is filled in SetUp after the program is
  // up.
  TallyraProcess tallyra{FreshProgramFolder()};
  HWND window = nullptr;
};

TEST_F(TallyraNetViewsTest, TheConnectionListShowsLoopbackListenersOfBothFamilies) {
  Winsock winsock;
  // The system picks the ports, and 0 means opening failed, so both are asserted before use.
  Listener v4(AF_INET), v6(AF_INET6);
  ASSERT_NE(v4.port, 0);
  ASSERT_NE(v6.port, 0);

  Command(window, ui::win32::CommandId(
                      core::Action::ShowNetworkState));  // showing the page refreshes the list
  HWND list = OnlyList(kConnectionColumns);
  ASSERT_NE(list, nullptr);
  RemoteListView view(list);
  EXPECT_TRUE(WaitUntil([&] {
    Rows rows = view.Rows(kConnectionColumns);
    // The IPv4 address is matched as the list formats it, each octet right-aligned in three
    // characters. Polling allows for the refresh finishing later.
    return Listed(rows, L"127.  0.  0.  1", v4.port) && Listed(rows, L"::1", v6.port);
  }));

  // F5 lists a listener opened since.
  Listener later(AF_INET6);
  PostMessageW(window, WM_KEYDOWN, VK_F5, 0);
  EXPECT_TRUE(WaitUntil([&] { return Listed(view.Rows(kConnectionColumns), L"::1", later.port); }));

  // "每隔一秒": checked, and the list follows without a key.
  const UINT everySecond = ui::win32::CommandId(core::Action::AutoRefreshEverySecond);
  Command(window, everySecond);
  // The command toggles the option; the wait checks that the menu item became checked.
  EXPECT_TRUE(WaitUntil(
      [&] { return GetMenuState(GetMenu(window), everySecond, MF_BYCOMMAND) & MF_CHECKED; }));
  // No key follows this listener, so its appearing shows the timed refresh.
  Listener latest(AF_INET);
  EXPECT_TRUE(WaitUntil(
      [&] { return Listed(view.Rows(kConnectionColumns), L"127.  0.  0.  1", latest.port); }));
  SaveWindowPicture(window, L"network-state-page");
}

TEST_F(TallyraNetViewsTest, EndingAProcessTheTestStartedRemovesItFromTheList) {
  // A suspended child gives a process whose row can be found by its ID.
  tallyra::test::SuspendedChild child;
  ASSERT_NE(child.id, 0u);
  const std::wstring id = std::to_wstring(child.id);

  Command(window, ui::win32::CommandId(core::Action::ShowProcessList));
  HWND list = OnlyList(kProcessColumns);
  ASSERT_NE(list, nullptr);
  RemoteListView view(list);
  // Rereads every row on each call and returns the index of the child's row, or -1. Refreshes may
  // move rows, so it is called again before each use.
  auto rowOfChild = [&] {
    Rows rows = view.Rows(kProcessColumns);
    auto found = std::find_if(rows.begin(), rows.end(),
                              [&](const std::vector<std::wstring>& row) { return row[0] == id; });
    return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
  };
  ASSERT_TRUE(WaitUntil([&] { return rowOfChild() >= 0; }));
  // Column 1 holds the image name.
  EXPECT_EQ(view.Cell(rowOfChild(), 1), L"cmd.exe");

  HWND terminate = ChildWithText(window, L"终止(&T)");
  ASSERT_NE(terminate, nullptr);
  // The button stays disabled until a row is selected.
  EXPECT_FALSE(IsWindowEnabled(terminate));
  view.Select(rowOfChild());
  ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(terminate) != FALSE; }));

  SaveWindowPicture(window, L"process-page");
  // Posted, because the click opens a modal message box and a sent click would not return.
  PostMessageW(terminate, BM_CLICK, 0, 0);
  HWND question = tallyra.MessageBoxWindow();
  ASSERT_NE(question, nullptr);
  SaveWindowPicture(question, L"terminate-question");
  EXPECT_NE(DialogText(question).find(L"确定要终止进程 cmd.exe（进程ID " + id), std::wstring::npos);
  PostMessageW(question, WM_COMMAND, IDOK, 0);

  // Waits up to 60 seconds for the child to end. exitCode starts at 99 so a failed
  // GetExitCodeProcess cannot pass as 0.
  ASSERT_EQ(WaitForSingleObject(child.process.get(), 60000), WAIT_OBJECT_0);
  DWORD exitCode = 99;
  GetExitCodeProcess(child.process.get(), &exitCode);
  EXPECT_EQ(exitCode, 0u);
  // Both the row's removal and the button being disabled again must happen.
  EXPECT_TRUE(WaitUntil([&] { return rowOfChild() < 0 && !IsWindowEnabled(terminate); }));
}

// The text of the static control that follows the one reading `caption`.
std::wstring ValueAfter(HWND window, const std::wstring& caption) {
  // next is set when a Static reads caption; value receives the following Static's text.
  struct Walk {
    const std::wstring& caption;
    bool next = false;
    std::wstring value;
  } walk{caption, false, {}};
  EnumChildWindows(
      window,
      [](HWND child, LPARAM param) -> BOOL {
        auto* walk = reinterpret_cast<Walk*>(param);
        wchar_t className[32] = {};
        GetClassNameW(child, className, 32);
        // Only static controls count, so windows of other classes between the caption and its
        // value are skipped.
        if (lstrcmpiW(className, L"Static") != 0) return TRUE;
        if (walk->next) {
          walk->value = WindowText(child);
          // Returning FALSE stops the enumeration at the value.
          return FALSE;
        }
        // Any other static resets next, so only the static right after the caption is taken.
        walk->next = WindowText(child) == walk->caption;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&walk));
  return walk.value;
}

using tallyra::test::ClipboardText;

TEST(TallyraOnlineTest, TheCopyButtonShowsOnceOnlineAndCopiesTheAddress) {
  const std::wstring folder = FreshProgramFolder(ProgramNetwork::Machine);
  // No clock sync at the connect: the test reaches no time server.
  WritePrivateProfileStringW(L"Options", L"AutoSyncTime", L"0",
                             (folder + L"\\Tallyra.ini").c_str());
  TallyraProcess tallyra(folder);
  HWND window = tallyra.MainWindow();
  ASSERT_NE(window, nullptr);
  HWND copy = nullptr;
  // The predicate assigns copy, so it is set once the wait succeeds.
  ASSERT_TRUE(WaitUntil([&] { return (copy = ChildWithText(window, L"复制")) != nullptr; }));
  // Hidden before the link is up.
  EXPECT_FALSE(IsWindowVisible(copy));
  ASSERT_TRUE(ShowByHotKey(window));
  // Skips rather than fails when no connection is available.
  if (!WaitUntil([&] { return DialogText(window).find(L"已连接") != std::wstring::npos; }))
    GTEST_SKIP() << "this machine has no network connection that the LAN rule accepts";
  ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(copy) != FALSE; }));
  SaveWindowPicture(window, L"link-page-online");

  // Emptying the clipboard first makes the wait see only the text the button copied.
  if (OpenClipboard(window)) {
    EmptyClipboard();
    CloseClipboard();
  }
  PostMessageW(copy, BM_CLICK, 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return !ClipboardText().empty(); }));
  const std::wstring address = ValueAfter(window, L"IP地址：");
  EXPECT_EQ(ClipboardText(), address);
  // The copied text must equal the displayed address and must not be the all-zero address.
  EXPECT_NE(address, L"0.0.0.0");
}

}  // namespace
}  // namespace tallyra::netviews::test
