// End to end: "检查新版本..." in the real Tallyra.exe, fetching the update
// file from our HTTP server on loopback (the test-only server setting).
#include <winsock2.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/win32/Wide.h"
#include "tallyra/core/Action.h"
#include "tallyra/update/UpdateCheck.h"
#include "tallyra/update/UpdateServer.h"
#include "tallyra/update/UpdateTexts.h"
#include "tests/win32/ui/ScreenCapture.h"
#include "tests/win32/ui/TallyraProcess.h"
#include "tests/win32/update/LoopbackHttpServer.h"

namespace tallyra::update {
namespace {

using tallyra::win32::FromWide;
using tallyra::win32::ToWide;

constexpr UINT kCheckForUpdate = static_cast<UINT>(core::Action::CheckForUpdate);

// Winsock is started for the fixture's whole life; as the first member it is built before server_
// and destroyed after it, since the loopback server needs Winsock running.
struct Winsock {
  Winsock() {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
  }
  ~Winsock() { WSACleanup(); }
};

// The dialog's controls as the user sees them.
struct Control {
  std::string className, text;
  bool visible = false;
  bool enabled = false;
};

// The EnumChildWindows callback: LPARAM carries the address of the vector being filled, and
// returning TRUE keeps the enumeration going over every descendant; class names are cut to 63
// characters.
BOOL CALLBACK CollectControl(HWND child, LPARAM into) {
  wchar_t className[64] = {};
  GetClassNameW(child, className, 64);
  reinterpret_cast<std::vector<Control>*>(into)->push_back(
      {FromWide(className), FromWide(e2e::WindowText(child)), IsWindowVisible(child) != FALSE,
       IsWindowEnabled(child) != FALSE});
  return TRUE;
}

struct DialogState {
  // Empty statics are left out, so spacer or blank labels do not shift the expected lists.
  std::vector<std::string> labels;  // the shown statics, top to bottom
  std::vector<std::string> news;    // empty while the list is hidden
  bool newsShown = false;
  std::vector<std::string> buttons;  // the shown ones
  // Taken only from a visible button whose text is kNextButton; stays false when no such button is
  // shown.
  bool nextEnabled = false;

  bool Has(std::string_view label) const {
    return std::find(labels.begin(), labels.end(), label) != labels.end();
  }
};

// Controls come in EnumChildWindows order, and hidden ones are skipped, so each vector describes
// only what the user can see.
DialogState ReadDialog(HWND dialog) {
  std::vector<Control> controls;
  EnumChildWindows(dialog, CollectControl, reinterpret_cast<LPARAM>(&controls));
  DialogState state;
  for (const Control& control : controls) {
    if (!control.visible) continue;
    if (control.className == "Static" && !control.text.empty())
      state.labels.push_back(control.text);
    if (control.className == "Button") state.buttons.push_back(control.text);
    if (control.className == "Button" && control.text == kNextButton)
      state.nextEnabled = control.enabled;
    if (control.className == "ListBox") state.newsShown = true;
  }
  // ListBoxLines is read whatever the list's visibility; the next line drops those lines unless a
  // visible ListBox was found, so text left in a hidden list never counts as news.
  for (const auto& line : e2e::ListBoxLines(dialog)) state.news.push_back(FromWide(line));
  if (!state.newsShown) state.news.clear();
  return state;
}

// Only direct children are walked, and the last one with matching text wins; the result is null
// when no child has that text.
HWND Button(HWND dialog, std::string_view text) {
  HWND found = nullptr;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (FromWide(e2e::WindowText(child)) == text) found = child;
  return found;
}

class TallyraUpdateTest : public testing::Test {
 protected:
  void TearDown() override {
    // The variable is removed so the next test starts from a clean environment.
    SetEnvironmentVariableW(ToWide(kTestServerVariable).c_str(), nullptr);
  }
  // Tallyra.exe fetching from `server`, shown; false when it cannot be online.
  bool Start(const std::string& server, e2e::ProgramNetwork network) {
    // The server address is set before the process object is made, so the program started for this
    // test sees it.
    SetEnvironmentVariableW(ToWide(kTestServerVariable).c_str(), ToWide(server).c_str());
    tallyra_.emplace(e2e::FreshProgramFolder(network));
    window_ = tallyra_->MainWindow();
    EXPECT_NE(window_, nullptr);
    EXPECT_TRUE(window_ && e2e::ShowByHotKey(window_));
    // Offline runs need no connection and return true at once; otherwise a false result means
    // "已连接" never appeared in the main window, and callers skip the test.
    return network == e2e::ProgramNetwork::Offline ||
           e2e::WaitUntil([this] { return Shows(L"已连接"); });
  }
  bool Shows(const wchar_t* text) const {
    return e2e::DialogText(window_).find(text) != std::wstring::npos;
  }
  HWND OpenDialog() {
    PostMessageW(window_, WM_COMMAND, kCheckForUpdate, 0);
    // #32770 is the standard dialog class; the dialog is told apart from other windows of the
    // process by being visible and having the update caption.
    return e2e::WaitForTopWindow(tallyra_->Id(), L"#32770", [](HWND dialog) {
      return IsWindowVisible(dialog) && FromWide(e2e::WindowText(dialog)) == kDialogCaption;
    });
  }
  // Presses "下一步(&N)" and waits for the check's end.
  DialogState CheckAndRead(HWND dialog) {
    PostMessageW(Button(dialog, kNextButton), BM_CLICK, 0, 0);
    DialogState state;
    // WaitUntil's result is ignored on purpose: state keeps the last reading even on timeout, so
    // the assertions that follow report what was actually on screen.
    e2e::WaitUntil([&] {
      state = ReadDialog(dialog);
      // The check has ended once the welcome page is gone and the searching page is either gone or
      // has its own-version label replaced, as in the timed-out and refused cases, where the third
      // label becomes the error text.
      return !state.Has(kWelcomeHeading) &&
             (!state.Has(kSearchingHeading) || !state.Has(kOwnVersion));
    });
    return state;
  }
  void Close(HWND dialog) {
    PostMessageW(Button(dialog, kCloseButton), BM_CLICK, 0, 0);
    EXPECT_TRUE(e2e::WaitUntil([&] { return !IsWindow(dialog); }));
  }

  Winsock winsock_;
  test::LoopbackHttpServer server_;
  std::optional<e2e::TallyraProcess> tallyra_;
  HWND window_ = nullptr;
};

// Skip message for Machine runs whose program never reports "已连接".
constexpr char kNoLanNetwork[] = "this machine has no network connection that the LAN rule accepts";

TEST_F(TallyraUpdateTest, EachAnswerOfTheServerEndsInItsStateInTheDialog) {
  ASSERT_NE(server_.Port(), 0);
  if (!Start(server_.Address(), e2e::ProgramNetwork::Machine)) GTEST_SKIP() << kNoLanNetwork;
  // Converts to code page 936; each UTF-16 unit takes at most two bytes there, so a buffer of
  // twice the length suffices. For example, L"217\r\n" gives 5 bytes and each Chinese character 2,
  // and the string is then cut to the count WideCharToMultiByte returns.
  const auto gbk = [](std::wstring_view text) {
    std::string ansi(text.size() * 2, '\0');
    ansi.resize(static_cast<std::size_t>(
        WideCharToMultiByte(936, 0, text.data(), static_cast<int>(text.size()), ansi.data(),
                            static_cast<int>(ansi.size()), nullptr, nullptr)));
    return ansi;
  };
  // Each case sets the server's answer before its dialog opens, then gives the end state the
  // dialog must reach.
  const struct {
    const wchar_t* name;
    std::function<void()> serve;
    std::vector<std::string> labels;
    std::vector<std::string> news;
    std::vector<std::string> buttons;
    bool nextEnabled;
  } cases[] = {
      {L"newer",
       [&] { server_.Answer(200, gbk(L"217\r\n新增功能一\r\n修正问题二\r\n")); },
       {"LiveUpdate 发现新版本", "请根据您的情况选择是否下载安装。", "Version 2.1.1"},
       {"新增功能一", "修正问题二"},
       {"下载新版本", "关闭(&C)"},
       false},
      {L"same",
       [&] { server_.Answer(200, "216*abc"); },
       {"已经是最新版本", "现在没有可用的升级。", "Version 2.1.1"},
       {},
       {"下一步(&N)", "关闭(&C)"},
       false},
      {L"bad-answer",
       [&] { server_.Answer(200, "abc*217"); },
       {"服务器故障", "请稍后再试。", std::string(kBadBuildNumber)},
       {},
       {"下一步(&N)", "关闭(&C)"},
       false},
      {L"timed-out",
       [&] { server_.Silent(); },
       {"正在进行", "LiveUpdate 正在查找新版本", std::string(kTimedOut)},
       {},
       {"下一步(&N)", "关闭(&C)"},
       true},
  };
  // Each case opens a fresh dialog, checks once and closes it, so each case costs exactly one
  // request, which the check after the loop relies on.
  for (const auto& c : cases) {
    SCOPED_TRACE(FromWide(c.name));
    c.serve();
    HWND dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    const DialogState welcome = ReadDialog(dialog);
    // The welcome page is read as soon as the dialog appears; it must be the same whatever the
    // server will answer.
    EXPECT_EQ(welcome.labels,
              (std::vector<std::string>{
                  "TallyraXP 更新", "LiveUpdate 确保您拥有最新版本的TallyraXP", "Version 2.1.1"}));
    EXPECT_FALSE(welcome.newsShown);
    const DialogState end = CheckAndRead(dialog);
    EXPECT_EQ(end.labels, c.labels);
    EXPECT_EQ(end.newsShown, !c.news.empty());
    EXPECT_EQ(end.news, c.news);
    EXPECT_EQ(end.buttons, c.buttons);
    EXPECT_EQ(end.nextEnabled, c.nextEnabled);
    // The screenshot is named after the case, e.g. "update-timed-out".
    e2e::SaveScreenshot(std::wstring(L"update-") + c.name);
    Close(dialog);
  }
  EXPECT_EQ(server_.Requests(),
            std::vector<std::string>(std::size(cases), "GET /update.txt HTTP/1.1"));
}

TEST_F(TallyraUpdateTest, ARefusedConnectionSaysConnectionFailed) {
  // Nothing listens at this port, so the program's connection is refused rather than left waiting.
  const std::string refused = "http://127.0.0.1:" + std::to_string(test::RefusingPort());
  if (!Start(refused, e2e::ProgramNetwork::Machine)) GTEST_SKIP() << kNoLanNetwork;
  HWND dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  const DialogState end = CheckAndRead(dialog);
  EXPECT_EQ(end.labels,
            (std::vector<std::string>{"正在进行", "LiveUpdate 正在查找新版本", "连接失败..."}));
  EXPECT_TRUE(end.nextEnabled);
  e2e::SaveScreenshot(L"update-refused");
  // A second "下一步(&N)" only disables it.
  PostMessageW(Button(dialog, kNextButton), BM_CLICK, 0, 0);
  EXPECT_TRUE(e2e::WaitUntil([&] { return !ReadDialog(dialog).nextEnabled; }));
  EXPECT_EQ(ReadDialog(dialog).labels, end.labels);
  Close(dialog);
}

TEST_F(TallyraUpdateTest, OfflineOnlyTheMessageShows) {
  // Offline must not skip: Start returns true without waiting for a connection.
  ASSERT_TRUE(Start(server_.Address(), e2e::ProgramNetwork::Offline));
  PostMessageW(window_, WM_COMMAND, kCheckForUpdate, 0);
  HWND box = tallyra_->MessageBoxWindow();
  ASSERT_NE(box, nullptr);
  // The box's text comes a moment after the box.
  std::string text;
  // The assignment inside the lambda keeps the last text read, so the next line can search it and
  // print it on failure.
  EXPECT_TRUE(e2e::WaitUntil([&] { return !(text = FromWide(e2e::DialogText(box))).empty(); }));
  EXPECT_NE(text.find(kOfflineMessage), std::string::npos) << text;
  EXPECT_NE(FromWide(e2e::WindowText(box)), kDialogCaption);
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(e2e::WaitUntil([&] { return !IsWindow(box); }));
  // No request may reach the server when the program is offline.
  EXPECT_TRUE(server_.Requests().empty());
}

}  // namespace
}  // namespace tallyra::update
