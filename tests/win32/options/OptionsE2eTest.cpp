// The options dialog of the real Tallyra.exe: opened with Ctrl+O, edited
// through its controls, closed with OK: Tallyra.ini, the Run entry and the
// two lists hold the new values and the main window shows them. A refused
// field leaves every file as it was.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "common/win32/Wide.h"
#include "tallyra/core/Formatters.h"
#include "tallyra/options/OptionPages.h"
#include "tallyra/options/win32/OptionsLayout.h"
#include "tests/win32/ui/ScreenCapture.h"
#include "tests/win32/ui/TallyraProcess.h"

namespace tallyra::e2e {
namespace {

using namespace tallyra::options;
using namespace tallyra::options::win32;
using tallyra::win32::ToWide;

// Reads the whole file as raw bytes; a file that cannot be opened reads as an empty string, so
// comparisons also catch a missing file.
std::string FileBytes(const std::wstring& path) {
  std::ifstream file(path.c_str(), std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

// Replaces the file's contents, creating it if needed; the temporary stream closes at the end of
// the statement, before the program reads the file.
void PutFile(const std::wstring& path, std::string_view bytes) {
  std::ofstream(path.c_str(), std::ios::binary) << bytes;
}

std::wstring IniValue(const std::wstring& folder, const wchar_t* key) {
  wchar_t value[1024] = {};
  GetPrivateProfileStringW(L"Options", key, L"<none>", value, 1024,
                           (folder + L"\\Tallyra.ini").c_str());
  return value;
}

std::wstring UserRunEntry() {
  wchar_t value[1024] = {};
  DWORD size = sizeof value;
  if (RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run",
                   L"TallyraXP-Horalis", RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
    return L"<none>";
  return value;
}

// A program folder whose month has some traffic: 1 MB received, 0.5 MB sent.
std::wstring WithMonthTraffic(std::wstring folder) {
  // The profile API creates Tallyra.ini if needed; the folder is returned so the fixture can build
  // it in its member initializer.
  const std::wstring ini = folder + L"\\Tallyra.ini";
  WritePrivateProfileStringW(L"Options", L"TotalIn", L"1048576", ini.c_str());
  WritePrivateProfileStringW(L"Options", L"TotalOut", L"524288", ini.c_str());
  return folder;
}

// Each test gets a fresh program folder and a running Tallyra.exe on it, found by its main window;
// the dialog in that other process is driven by sending and posting window messages.
class OptionsE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every test starts with one keyword, so list edits are checked as additions to existing
    // content.
    PutFile(folder + L"\\url.txt", "ads\r\n");
    window = tallyra.MainWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(ShowByHotKey(window));
  }
  // Removes any autostart entry a test made, so the next test starts with none.
  void TearDown() override {
    RegDeleteKeyValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run",
                       L"TallyraXP-Horalis");
  }

  // Ctrl+O as the keyboard sends it; the display is shared with other
  // suites' windows, which may take the focus between the keys.
  void PressCtrlO() {
    // Presses Ctrl then O and releases them in reverse order, as a nested chord.
    std::vector<INPUT> keys;
    for (WORD key : {WORD{VK_CONTROL}, WORD{'O'}})
      keys.push_back(INPUT{INPUT_KEYBOARD, {.ki = {key, 0, 0, 0, 0}}});
    for (WORD key : {WORD{'O'}, WORD{VK_CONTROL}})
      keys.push_back(INPUT{INPUT_KEYBOARD, {.ki = {key, 0, KEYEVENTF_KEYUP, 0, 0}}});
    // SendInput goes to the window that has the focus, so the main window is brought forward and
    // given time to take it.
    SetForegroundWindow(window);
    Sleep(200);
    SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
  }
  // Presses Ctrl+O until `opened` finds the window it opens, waiting up to
  // five seconds after each press.
  template <typename Find>
  HWND PressCtrlOUntil(Find opened) {
    // At most five presses of up to fifty 100 ms polls each: about 25 seconds before giving up
    // with nullptr.
    for (int attempt = 0; attempt < 5; ++attempt) {
      PressCtrlO();
      for (int wait = 0; wait < 50; ++wait) {
        if (HWND found = opened()) return found;
        Sleep(100);
      }
    }
    return nullptr;
  }
  HWND OpenWithCtrlO() {
    return PressCtrlOUntil([this] { return OptionsDialogWindow(); });
  }
  // Looks among top-level windows for a visible standard dialog (class #32770) of this Tallyra
  // process with the options dialog's caption.
  HWND OptionsDialogWindow() const {
    HWND found = nullptr;
    struct Search {
      DWORD process;
      HWND* found;
    } search{tallyra.Id(), &found};
    EnumWindows(
        [](HWND candidate, LPARAM data) -> BOOL {
          auto& s = *reinterpret_cast<Search*>(data);
          DWORD process = 0;
          GetWindowThreadProcessId(candidate, &process);
          wchar_t name[16] = {};
          GetClassNameW(candidate, name, 16);
          if (process != s.process || std::wstring(name) != L"#32770" ||
              WindowText(candidate) != L"选项" || !IsWindowVisible(candidate))
            return TRUE;
          *s.found = candidate;
          // Returning FALSE stops EnumWindows at the first match.
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return found;
  }
  void Type(HWND dialog, TextField field, const wchar_t* text) {
    // Sent, so the field holds the text when the call returns.
    SendMessageW(GetDlgItem(dialog, FieldId(field)), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
  }
  void Click(HWND dialog, int id) { SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }
  // A key as the dialog's message loop receives it for a control.
  void Key(HWND dialog, TextField field, WPARAM key) {
    // lParam 1 is a repeat count of one, as a single key press carries.
    PostMessageW(GetDlgItem(dialog, FieldId(field)), WM_KEYDOWN, key, 1);
  }
  void Mnemonic(HWND dialog, wchar_t letter) {
    // Bit 29 of lParam is the context code, set when Alt is down, so the letter arrives as an
    // Alt+letter mnemonic.
    PostMessageW(GetDlgItem(dialog, kTreeId), WM_SYSCHAR, letter, 1 << 29);
  }
  HWND Focused() const {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    // The dialog runs on the main window's thread, so that thread's GUI state names the focused
    // control even from another process.
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
    return info.hwndFocus;
  }
  // Selects the tree's node number `node`, counted in display order (a
  // node's text cannot be read from another process).
  void ShowNode(HWND dialog, int node) {
    HWND tree = GetDlgItem(dialog, kTreeId);
    HTREEITEM item = TreeView_GetRoot(tree);
    // Walks the tree in preorder: a child first, else the next sibling, else the next sibling of
    // the nearest ancestor that has one; node 0 is the root.
    for (int index = 0; item && index < node; ++index) {
      HTREEITEM next = TreeView_GetChild(tree, item);
      if (!next) next = TreeView_GetNextSibling(tree, item);
      for (HTREEITEM up = item; !next && up;) {
        up = TreeView_GetParent(tree, up);
        if (up) next = TreeView_GetNextSibling(tree, up);
      }
      item = next;
    }
    // Running off the end of the tree fails the test and names the node number.
    ASSERT_NE(item, nullptr) << node;
    TreeView_SelectItem(tree, item);
  }
  HWND MessageBoxOver(HWND dialog) {
    return WaitForTopWindow(tallyra.Id(), L"#32770", [dialog](HWND found) {
      // Any other visible dialog of the process counts, which is how a message box raised over the
      // options dialog is found.
      return found != dialog && IsWindowVisible(found);
    });
  }
  bool Closed(HWND dialog) {
    // The dialog counts as closed whether it was destroyed or only hidden.
    return WaitUntil([dialog] { return !IsWindow(dialog) || !IsWindowVisible(dialog); });
  }

  // Declared before tallyra so the folder, with its month traffic, exists when the process starts
  // on it.
  const std::wstring folder = WithMonthTraffic(FreshProgramFolder());
  TallyraProcess tallyra{folder};
  HWND window = nullptr;
};

TEST_F(OptionsE2e, CtrlOOpensTheDialogAndOkStoresWhatTheControlsHold) {
  HWND dialog = OpenWithCtrlO();
  ASSERT_NE(dialog, nullptr);
  // Modal to the main window: owned by it, with the main window disabled while it is open.
  EXPECT_EQ(GetWindow(dialog, GW_OWNER), window);
  EXPECT_FALSE(IsWindowEnabled(window));

  // Every page looked at, the first one as it opens.
  Sleep(500);
  SaveScreenshot(L"options-0");
  const auto tree = OptionsTree();
  // Starts at node 2 and passes over nodes with no page; each screenshot is named by the page's
  // number.
  for (int node = 2; node < static_cast<int>(tree.size()); ++node) {
    if (!tree[node].page) continue;
    ShowNode(dialog, node);
    Sleep(300);
    SaveScreenshot(L"options-" + std::to_wstring(static_cast<int>(*tree[node].page)));
  }

  Type(dialog, TextField::BillingDay, L"31");
  Type(dialog, TextField::Allowance, L"80");
  Type(dialog, TextField::UsedTime, L"7200");
  Type(dialog, TextField::WarningLead, L"5");
  Type(dialog, TextField::MaxEvent, L"7");
  // The mnemonics below are pressed with node 1's page shown.
  ShowNode(dialog, 1);
  // Alt+A ticks "开机自动运行Tallyra(&A)"; Alt+M goes to the field before "秒(&M)".
  Mnemonic(dialog, 'a');
  EXPECT_TRUE(WaitUntil(
      [&] { return IsDlgButtonChecked(dialog, CheckBoxId(CheckBox::Autostart)) == BST_CHECKED; }));
  Mnemonic(dialog, 'm');
  EXPECT_TRUE(
      WaitUntil([&] { return Focused() == GetDlgItem(dialog, FieldId(TextField::SaveInterval)); }));
  Click(dialog, CheckBoxId(CheckBox::AutoSyncTime));
  Type(dialog, TextField::Keyword, L"弹窗");
  Click(dialog, ButtonId(OptionsButton::InsertKeyword));
  Type(dialog, TextField::TimeServer, L"localhost");
  Click(dialog, ButtonId(OptionsButton::AddServer));
  // Enter in a field is OK.
  Key(dialog, TextField::MaxEvent, VK_RETURN);
  ASSERT_TRUE(Closed(dialog));

  EXPECT_EQ(IniValue(folder, L"ISP"), L"31");
  EXPECT_EQ(IniValue(folder, L"TimeLimit"), L"80");
  EXPECT_EQ(IniValue(folder, L"AllTime"), L"7200");
  // The 5 typed as the warning lead is stored as 300, five times sixty.
  EXPECT_EQ(IniValue(folder, L"HintTime"), L"300");
  EXPECT_EQ(IniValue(folder, L"MaxEvent"), L"7");
  EXPECT_EQ(IniValue(folder, L"AutoSyncTime"), L"1");
  EXPECT_EQ(IniValue(folder, L"Interval"), L"60");
  // The autostart tick becomes a Run value holding the quoted path of Tallyra.exe in the program
  // folder.
  EXPECT_EQ(UserRunEntry(), L"\"" + folder + L"\\Tallyra.exe\"");
  EXPECT_EQ(FileBytes(folder + L"\\url.txt"), "ads\r\n\xB5\xAF\xB4\xB0\r\n");  // GBK
  // The added server is appended after 127.0.0.1.
  EXPECT_EQ(FileBytes(folder + L"\\timeserv.txt"), "127.0.0.1\r\nlocalhost\r\n");

  // 80 hours less 7200 seconds: 288000 − 7200 = 280800 seconds, formatted as the main window shows
  // the remaining time.
  const std::wstring remaining = ToWide(core::FormatDuration(std::int64_t{80} * 3600 - 7200));
  EXPECT_TRUE(WaitUntil([&] { return DialogText(window).find(remaining) != std::wstring::npos; }))
      << tallyra::win32::FromWide(DialogText(window));
  EXPECT_TRUE(IsWindowEnabled(window));
}

TEST_F(OptionsE2e, ARefusedFieldLeavesEveryFileAsItWas) {
  HWND dialog = OpenWithCtrlO();
  ASSERT_NE(dialog, nullptr);
  // Snapshots taken with the dialog open, before any edit, for the byte-for-byte comparison at the
  // end.
  const std::string ini = FileBytes(folder + L"\\Tallyra.ini");
  const std::string urls = FileBytes(folder + L"\\url.txt");
  const std::string servers = FileBytes(folder + L"\\timeserv.txt");

  // A keyword and the autostart tick are changed first, so the refusal must also drop pending
  // edits to the list and the Run entry.
  Type(dialog, TextField::Keyword, L"new");
  Click(dialog, ButtonId(OptionsButton::InsertKeyword));
  Click(dialog, CheckBoxId(CheckBox::Autostart));
  Type(dialog, TextField::BillingDay, L"32");
  // Posted, not sent: the click raises a modal message box, and a sent message would not return
  // until that box closed.
  PostMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
  HWND message = MessageBoxOver(dialog);
  ASSERT_NE(message, nullptr);
  EXPECT_NE(DialogText(message).find(L"日期输入错误！"), std::wstring::npos);
  Sleep(500);
  SaveScreenshot(L"options-refused");
  PostMessageW(message, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(WaitUntil([message] { return !IsWindow(message); }));
  // After the error the dialog stays open for another try.
  EXPECT_TRUE(IsWindowVisible(dialog));

  // 2147483648 is one past the largest 32-bit int, refused with a different message from the one
  // for day 32.
  Type(dialog, TextField::BillingDay, L"2147483648");
  PostMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
  message = MessageBoxOver(dialog);
  ASSERT_NE(message, nullptr);
  EXPECT_NE(DialogText(message).find(L"请重新输入一个整数！"), std::wstring::npos);
  PostMessageW(message, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(WaitUntil([message] { return !IsWindow(message); }));

  // Esc is Cancel.
  Key(dialog, TextField::Keyword, VK_ESCAPE);
  ASSERT_TRUE(Closed(dialog));
  // Cancel after refused OKs writes nothing: the ini, both lists and the Run entry are as before.
  EXPECT_EQ(FileBytes(folder + L"\\Tallyra.ini"), ini);
  EXPECT_EQ(FileBytes(folder + L"\\url.txt"), urls);
  EXPECT_EQ(FileBytes(folder + L"\\timeserv.txt"), servers);
  EXPECT_EQ(UserRunEntry(), L"<none>");
}

TEST_F(OptionsE2e, TheTrafficPageStoresTheLimitAndTheProvidersFigureAsACorrection) {
  HWND dialog = OpenWithCtrlO();
  ASSERT_NE(dialog, nullptr);
  // The page is found by its place in OptionsTree, the same display order ShowNode counts in.
  const auto tree = OptionsTree();
  const auto node = std::find_if(tree.begin(), tree.end(), [](const TreeNode& n) {
    return n.page == OptionsPage::TrafficPlan;
  });
  ASSERT_NE(node, tree.end());
  ShowNode(dialog, static_cast<int>(node - tree.begin()));
  // The month's counted traffic, received and sent, in MB.
  // Another process's field: WM_GETTEXT, which GetWindowText does not send.
  wchar_t shown[32] = {};
  SendMessageW(GetDlgItem(dialog, FieldId(TextField::ProviderFigure)), WM_GETTEXT, 32,
               reinterpret_cast<LPARAM>(shown));
  // 1048576 + 524288 = 1572864 bytes, which is 1.5 MB.
  EXPECT_STREQ(shown, L"1.5");

  Type(dialog, TextField::TrafficLimit, L"2");
  Type(dialog, TextField::TrafficHint, L"70,90");
  Type(dialog, TextField::ProviderFigure, L"1.75");
  Click(dialog, CheckBoxId(CheckBox::HangUpAtLimit));
  Sleep(300);
  SaveScreenshot(L"options-traffic");
  PostMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
  ASSERT_TRUE(Closed(dialog));

  EXPECT_EQ(IniValue(folder, L"TrafficLimit"), L"2");
  EXPECT_EQ(IniValue(folder, L"TrafficHint"), L"70,90");
  EXPECT_EQ(IniValue(folder, L"HangUpAtLimit"), L"1");
  // 1.75 MB is 1835008 bytes; less the 1572864 counted, the correction is 262144 bytes.
  EXPECT_EQ(IniValue(folder, L"TrafficAdjust"), L"262144");
  // The counted totals stay as they were; the provider's figure only sets the correction.
  EXPECT_EQ(IniValue(folder, L"TotalIn"), L"1048576");
  EXPECT_EQ(IniValue(folder, L"TotalOut"), L"524288");
}

std::string NumberedLines(const char* prefix, int count) {
  std::string lines;
  // ("time", 3) gives "time0\r\ntime1\r\ntime2\r\n".
  for (int i = 0; i < count; ++i) lines += prefix + std::to_string(i) + "\r\n";
  return lines;
}

// Lists at their limits open with the dialog; a longer one is named, and the
// dialog opens without it. The times are printed for the benchmark notes.
TEST_F(OptionsE2e, LongListsOpenAtOnceAndOneBeyondItsLimitIsNamed) {
  PutFile(folder + L"\\url.txt", NumberedLines("keyword", 100'000));
  // 1000 lines of this form take 8890 bytes, within both server-list limits the message below
  // names.
  PutFile(folder + L"\\timeserv.txt", NumberedLines("time", 1'000));
  ULONGLONG start = GetTickCount64();
  HWND dialog = OpenWithCtrlO();
  ASSERT_NE(dialog, nullptr);
  std::printf("options dialog with 100000 keywords and 1000 servers: %llu ms\n",
              GetTickCount64() - start);
  // Every line is loaded: one list entry per keyword and per server.
  EXPECT_EQ(SendMessageW(GetDlgItem(dialog, kKeywordListId), LB_GETCOUNT, 0, 0), 100'000);
  EXPECT_EQ(ListView_GetItemCount(GetDlgItem(dialog, kServerListId)), 1'000);
  PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
  ASSERT_TRUE(Closed(dialog));

  // 100000 lines of this form take 1088890 bytes, over both the 1000-line and 64 KB limits.
  const std::string servers = NumberedLines("time", 100'000);
  PutFile(folder + L"\\timeserv.txt", servers);
  start = GetTickCount64();
  // The over-limit message appears before the options dialog, so the search takes any visible
  // dialog of the process not captioned as the options dialog.
  HWND box = PressCtrlOUntil([&] {
    return FindTopWindow(tallyra.Id(), L"#32770", [](HWND found) {
      return IsWindowVisible(found) && WindowText(found) != L"选项";
    });
  });
  ASSERT_NE(box, nullptr);
  std::printf("options dialog with 100000 servers, to the message: %llu ms\n",
              GetTickCount64() - start);
  // 1088890 bytes is about 1063.4 KB, shown rounded up as 1064 KB.
  const std::wstring told =
      L"\"" + folder +
      ToWide(
          "\\timeserv.txt\"有100000行、1064 KB，超过了选项中列表的上限（1000行、64 "
          "KB）：这里不显示它，保存时也不改动它。");
  EXPECT_NE(AnswerWithOk(box).find(told), std::wstring::npos);
  dialog = nullptr;
  // The options dialog opens only once the message is answered.
  ASSERT_TRUE(WaitUntil([&] { return (dialog = OptionsDialogWindow()) != nullptr; }));
  EXPECT_EQ(ListView_GetItemCount(GetDlgItem(dialog, kServerListId)), 0);
  Click(dialog, IDOK);
  ASSERT_TRUE(Closed(dialog));
  // OK with the list left out must not rewrite the file: its bytes are unchanged.
  EXPECT_EQ(FileBytes(folder + L"\\timeserv.txt"), servers);
  // The same message is also logged in the main window's list box.
  const auto logged = ListBoxLines(window);
  EXPECT_TRUE(
      std::ranges::any_of(logged, [&](const std::wstring& line) { return line.ends_with(told); }));
}

// A million keywords (13 MB) once kept the window from answering for minutes.
TEST_F(OptionsE2e, TheEndOfTheWindowsSessionIsAnsweredWhateverTheListsHold) {
  // Ctrl+O is pressed once here; the session query is sent while the dialog may still be loading
  // this file.
  PutFile(folder + L"\\url.txt", NumberedLines("keyword", 1'000'000));
  PressCtrlO();
  // The dialog's window exists from before it fills its lists.
  ASSERT_NE(WaitForTopWindow(tallyra.Id(), L"#32770", [](HWND) { return true; }), nullptr);
  DWORD_PTR result = 0;
  const ULONGLONG start = GetTickCount64();
  // SMTO_ABORTIFHUNG with 5 s: a hung window makes the call return 0 and fail the assertion
  // instead of blocking the test.
  ASSERT_NE(SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, 0, SMTO_ABORTIFHUNG, 5000, &result),
            0);
  // 1 is TRUE: the program lets the session end.
  EXPECT_EQ(result, 1u);
  std::printf("shutdown query answered in %llu ms\n", GetTickCount64() - start);
  // WM_ENDSESSION with TRUE tells the program the session is ending; it must then exit with code
  // 0.
  SendMessageTimeoutW(window, WM_ENDSESSION, TRUE, 0, SMTO_NORMAL, 60000, &result);
  EXPECT_EQ(tallyra.WaitForExit(), 0u);
  // AllTime was absent from the fresh ini, so finding it shows the program saved its state on the
  // way out.
  EXPECT_NE(IniValue(folder, L"AllTime"), L"<none>");
}

}  // namespace
}  // namespace tallyra::e2e
