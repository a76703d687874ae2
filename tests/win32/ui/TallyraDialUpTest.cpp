// Tallyra.exe in dial-up mode over the rasapi32.dll test double: the panel,
// the tray submenu and the details dialog dial, and the meter follows.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/win32/Wide.h"
#include "tallyra/core/Action.h"
#include "tallyra/dialpanel/win32/DetailsDialogWindow.h"
#include "tests/win32/ui/ScreenCapture.h"
#include "tests/win32/ui/SessionRows.h"
#include "tests/win32/ui/TallyraProcess.h"

namespace tallyra::e2e {
namespace {

using tallyra::win32::FromWide;
using tallyra::win32::ToWide;
namespace ids = dialpanel::win32;

// The text the double gives for code 691; the refused-dial test expects it both in the details
// dialog's error field and in the event log.
constexpr char kAccessDenied[] = "拒绝访问，因为用户名或密码无效。";
// Written into the first entry's script line; the panel test checks that no event-log line ever
// shows it.
constexpr char kPassword[] = "pw-e2e-4471";

// Two entries: "宽带连接" connects with an address, "Work VPN" is refused
// with 691. An outside connection is added to and dropped from the script.
std::string Script(const std::string& extra = {}) {
  // `extra` goes after every fixed line, so a test can rewrite the whole file with one more
  // command and keep both entries.
  return std::string("reset|1\n") + "entry|宽带连接|*99#|adsl|" + kPassword +
         "||PPPoE|WAN Miniport (PPPOE)|1\n"
         "dial|宽带连接|0,1,2,5,14,8192|0|10.64.7.9\n"
         "entry|Work VPN|555|bob|bob-pw||vpn|VPN Adapter|1\n"
         "dial|Work VPN|0,5|691\n"
         "error|691|" +
         kAccessDenied + "\n" + extra;
}

// Returns the first child, in EnumChildWindows order, whose class matches case-insensitively and,
// when `text` is given, whose caption equals it exactly; null when none does.
HWND Child(HWND window, const wchar_t* className, const std::wstring& text = {}) {
  for (HWND child : Children(window))
    if (lstrcmpiW(ClassOf(child).c_str(), className) == 0 &&
        (text.empty() || WindowText(child) == text))
      return child;
  return nullptr;
}

bool Contains(const std::vector<std::wstring>& lines, const std::string& text) {
  const std::wstring wide = ToWide(text);
  return std::any_of(lines.begin(), lines.end(), [&](const std::wstring& line) {
    return line.find(wide) != std::wstring::npos;
  });
}

class TallyraDialUpTest : public ::testing::Test {
 protected:
  // The script and the DLL double must be in the program folder before Tallyra.exe starts, so the
  // process finds them at its start.
  void SetUp() override {
    WriteScript(Script());
    ASSERT_TRUE(
        CopyFileW(BuiltFile(RASAPI32_DOUBLE).c_str(), (folder + L"\\rasapi32.dll").c_str(), FALSE));
    tallyra = std::make_unique<TallyraProcess>(folder);
    window = tallyra->MainWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(ShowByHotKey(window));
    // The combo box may be created or filled after the window shows, so it is looked up again on
    // each poll until it lists both entries.
    ASSERT_TRUE(WaitUntil([this] {
      entryBox = Child(window, L"ComboBox");
      return entryBox && SendMessageW(entryBox, CB_GETCOUNT, 0, 0) == 2;
    })) << "the entry box never listed the double's entries";
  }

  // CREATE_ALWAYS truncates the earlier script, and FILE_SHARE_READ lets other handles read the
  // file while this one writes.
  void WriteScript(const std::string& text) {
    HANDLE file = CreateFileW((folder + L"\\rasdouble.txt").c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                              nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
  }

  // CB_GETLBTEXTLEN leaves out the terminator, hence the extra character; CB_GETLBTEXT returns the
  // copied length, which trims the buffer back.
  std::wstring EntryText(int index) {
    std::wstring text(
        static_cast<std::size_t>(SendMessageW(entryBox, CB_GETLBTEXTLEN, index, 0)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        SendMessageW(entryBox, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()))));
    return text;
  }
  // CB_SETCURSEL sends no notification, so CBN_SELCHANGE is sent to the parent by hand, as a
  // user's pick would.
  void Select(int index) {
    SendMessageW(entryBox, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageW(GetParent(entryBox), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(entryBox), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(entryBox));
  }
  // Clicks the bar's button with that caption once it shows.
  void Click(const std::string& caption) {
    HWND button = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
      button = Child(window, L"Button", ToWide(caption));
      return button && IsWindowVisible(button) && IsWindowEnabled(button);
    })) << caption;
    // Posted, not sent, so a click that opens a modal box does not block the test thread.
    PostMessageW(button, BM_CLICK, 0, 0);
  }
  // Only the Static controls' joined text is searched, so a button caption or a list-box line does
  // not count.
  bool Shows(const std::string& text) const {
    return DialogText(window).find(ToWide(text)) != std::wstring::npos;
  }
  bool Logged(const std::string& text) const { return Contains(ListBoxLines(window), text); }
  HWND GroupCaptioned(const std::string& text) const {
    for (HWND child : Children(window))
      if (ClassOf(child) == L"Button" && WindowText(child).find(ToWide(text)) != std::wstring::npos)
        return child;
    return nullptr;
  }
  HWND DetailsDialog() const {
    return WaitForTopWindow(tallyra->Id(), L"#32770",
                            [](HWND dialog) { return WindowText(dialog) == ToWide("连接属性"); });
  }
  // A message box of the program other than the details dialog.
  HWND MessageBoxShowing(const std::string& text) const {
    // Matches a top-level dialog of the process by its static text; null once the one-minute wait
    // runs out.
    return WaitForTopWindow(tallyra->Id(), L"#32770", [&](HWND box) {
      return DialogText(box).find(ToWide(text)) != std::wstring::npos;
    });
  }
  std::vector<SessionRow> Rows() const { return ReadSessions(database); }

  // Offline writes Mode=1 into the folder's Tallyra.ini, so the program starts in dial-up mode
  // with nothing connected.
  const std::wstring folder = FreshProgramFolder(ProgramNetwork::Offline);
  const std::string database = FromWide(folder) + "\\data\\conn.dat";
  std::unique_ptr<TallyraProcess> tallyra;
  HWND window = nullptr;
  HWND entryBox = nullptr;
};

TEST_F(TallyraDialUpTest, ConnectingFromThePanelMetersOneSessionOfTheEntry) {
  EXPECT_EQ(FromWide(EntryText(0)), "宽带连接");
  EXPECT_EQ(FromWide(EntryText(1)), "Work VPN");
  Sleep(700);
  SaveScreenshot(L"dialup-panel");
  // Offline from the start: nothing to disconnect.
  HWND disconnect = Child(window, L"Button", ToWide("断开(&D)"));
  ASSERT_NE(disconnect, nullptr);
  EXPECT_FALSE(IsWindowEnabled(disconnect));

  Select(0);
  Click("连接(&C)");
  // Both the connected state and the address from the entry's dial line must show.
  ASSERT_TRUE(WaitUntil([this] { return Shows("已连接") && Shows("10.64.7.9"); }));
  EXPECT_NE(GroupCaptioned("宽带连接 信息"), nullptr);
  EXPECT_TRUE(Logged("连接 宽带连接"));
  EXPECT_TRUE(Logged("当前IP 10.64.7.9"));
  // Online, the view button stands where the connect button was.
  EXPECT_FALSE(IsWindowVisible(Child(window, L"Button", ToWide("连接(&C)"))));
  EXPECT_TRUE(IsWindowVisible(Child(window, L"Button", ToWide("查看(&L)"))));
  SaveScreenshot(L"dialup-panel-connected");
  Sleep(1500);

  Click("断开(&D)");
  HWND question = MessageBoxShowing("确定断开当前连接？");
  ASSERT_NE(question, nullptr);
  // IDOK answers the confirmation; the session row is written only after it.
  PostMessageW(question, WM_COMMAND, IDOK, 0);
  // ReadSessions gives nothing while conn.dat cannot be read, so the poll also waits out a
  // database still being made.
  ASSERT_TRUE(WaitUntil([this] { return Rows().size() == 1; }));
  const SessionRow row = Rows()[0];
  EXPECT_EQ(row.netName, "宽带连接");
  EXPECT_EQ(row.clientIp, "10.64.7.9");
  EXPECT_TRUE(WaitUntil([this] { return Shows("已断开"); }));
  for (const auto& line : ListBoxLines(window))
    EXPECT_EQ(line.find(ToWide(kPassword)), std::wstring::npos);
}

TEST_F(TallyraDialUpTest, ARefusedDialShowsTheErrorInTheDetailsAndLeavesNoRow) {
  Select(1);
  Click("连接(&C)");
  // The refused dial opens the details dialog by itself; the test never asks for it.
  HWND details = DetailsDialog();
  ASSERT_NE(details, nullptr);
  EXPECT_TRUE(WaitUntil([&] {
    // Field labels are numbered from kFirstFieldLabel by DetailsField, so the Error label sits at
    // that offset.
    return WindowText(GetDlgItem(details, ids::kFirstFieldLabel +
                                              static_cast<int>(dialpanel::DetailsField::Error))) ==
           ToWide(kAccessDenied);
  }));
  EXPECT_TRUE(Logged(kAccessDenied));
  EXPECT_EQ(WindowText(GetDlgItem(details, ids::kFirstFieldLabel)), L"Start authenticating");
  PostMessageW(details, WM_COMMAND, ids::kCloseButton, 0);
  // Gives a late row three seconds to appear before checking that none did.
  Sleep(3000);
  EXPECT_TRUE(Rows().empty());
  EXPECT_FALSE(Shows("已连接"));
}

TEST_F(TallyraDialUpTest, TheDetailsDialogTakesAPasswordAndDials) {
  Select(0);
  // Posts the ViewDialEntry action straight as a WM_COMMAND id to open the details of the selected
  // entry.
  PostMessageW(window, WM_COMMAND, static_cast<WPARAM>(core::Action::ViewDialEntry), 0);
  HWND details = DetailsDialog();
  ASSERT_NE(details, nullptr);
  EXPECT_TRUE(DialogText(details).find(ToWide("以下是有关宽带连接的相关信息")) !=
              std::wstring::npos);
  EXPECT_EQ(WindowText(GetDlgItem(details, ids::kFirstFieldLabel)), L"Disconnected");
  EXPECT_TRUE(GetWindowLongW(GetDlgItem(details, ids::kPasswordEdit), GWL_STYLE) & ES_PASSWORD);
  Sleep(700);  // the dialog's first paint
  SaveScreenshot(L"dialup-details");

  SetDlgItemTextW(details, ids::kUserNameEdit, L"adsl-typed");
  // An empty password must bring a warning box instead of a dial; the password is then filled in
  // and the dial repeated.
  SetDlgItemTextW(details, ids::kPasswordEdit, L"");
  PostMessageW(details, WM_COMMAND, ids::kConnectButton, 0);
  HWND warning = MessageBoxShowing("请输入用户和密码。");
  ASSERT_NE(warning, nullptr);
  PostMessageW(warning, WM_COMMAND, IDOK, 0);
  SetDlgItemTextW(details, ids::kPasswordEdit, ToWide(kPassword).c_str());
  PostMessageW(details, WM_COMMAND, ids::kConnectButton, 0);
  ASSERT_TRUE(WaitUntil([this] { return Shows("已连接") && Shows("10.64.7.9"); }));
  EXPECT_FALSE(IsWindow(details));
}

TEST_F(TallyraDialUpTest, AnOutsideConnectionIsFollowedByPolling) {
  // The connect line makes the double report a connection the program never dialled, which only
  // polling can notice.
  WriteScript(Script("connect|宽带连接|8192|10.64.8.1\n"));
  ASSERT_TRUE(WaitUntil([this] { return Shows("已连接") && Shows("10.64.8.1"); }));
  Sleep(1500);
  WriteScript(Script("drop|宽带连接\n"));
  ASSERT_TRUE(WaitUntil([this] { return Rows().size() == 1; }));
  EXPECT_EQ(Rows()[0].netName, "宽带连接");
  EXPECT_EQ(Rows()[0].clientIp, "10.64.8.1");
}

TEST_F(TallyraDialUpTest, TheTraySubmenuListsTheEntriesAndDialsOne) {
  // The tray menu opens as at a right click; the keys open "可用连接".
  PostMessageW(window, WM_APP + 1, 0, WM_RBUTTONDOWN);
  // #32768 is the system class of a popup menu; once it shows, the keys below go to the menu.
  ASSERT_NE(WaitForTopWindow(tallyra->Id(), L"#32768", [](HWND) { return true; }), nullptr);
  // The pauses let the menu take each key before the next arrives.
  for (WORD key : {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT}) {
    keybd_event(static_cast<BYTE>(key), 0, 0, 0);
    keybd_event(static_cast<BYTE>(key), 0, KEYEVENTF_KEYUP, 0);
    Sleep(200);
  }
  Sleep(500);
  SaveScreenshot(L"dialup-tray-submenu");
  // Return picks the submenu's first item, the entry that connects.
  keybd_event(VK_RETURN, 0, 0, 0);
  keybd_event(VK_RETURN, 0, KEYEVENTF_KEYUP, 0);
  ASSERT_TRUE(WaitUntil([this] { return Shows("已连接") && Shows("10.64.7.9"); }));
  EXPECT_TRUE(Logged("连接 宽带连接"));
}

}  // namespace
}  // namespace tallyra::e2e
