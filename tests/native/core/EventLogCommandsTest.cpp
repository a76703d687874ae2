/*
 * Exercises the event log's save and clear commands and the web commands through the action table.
 * It uses the window-life fixture with a chosen save path, a fake file system and a recording
 * shell. A save writes the lines the window shows, newest first, each ended by CRLF and converted
 * to ANSI, and replaces any older file.
 */
#include "tallyra/core/WebLinks.h"
#include "tests/native/core/WindowLifeFixture.h"

namespace tallyra::core {
namespace {

constexpr const char* kSaved = "C:\\logs\\events.txt";

class EventLogCommandsTest : public WindowLifeTest {
 protected:
  void AddLines(std::initializer_list<const char*> texts) {
    for (const char* text : texts) {
      // Each line is added one second after the one before it.
      clock.AdvanceMs(1000);
      Logic().Events().Add(text);
    }
  }
};

TEST_F(EventLogCommandsTest, SaveWritesTheShownLinesNewestFirstInAnsiReplacingTheFile) {
  Logic().Events().SetMaxLines(2);
  AddLines({"一", "二", "三", "四", "网络已连接"});
  // Five adds leave three lines in the window. The expected file is built from whatever the window
  // holds, so it does not depend on how the limit trims.
  ASSERT_EQ(window.events.size(), 3u);
  files.Put(kSaved, "an older and much longer file that must not survive the save\r\n");
  view.chosenPath = kSaved;

  ASSERT_TRUE(Logic().Actions().Run(Action::SaveEventLog));

  EXPECT_TRUE(Logged("ask save 保存到... 文本文件(*.txt)|*.txt"));
  std::string expected;
  for (const std::string& line : window.events) expected += line + "\r\n";
  EXPECT_NE(window.events.front().find("网络已连接"), std::string::npos);
  EXPECT_EQ(files.ReadFile(kSaved).value_or("<none>"), codec.ToAnsi(expected).text);
  EXPECT_TRUE(view.messages.empty());
}

TEST_F(EventLogCommandsTest, CancelledDialogWritesNothingAndAFailedWriteIsTold) {
  AddLines({"Tallyra已启动"});
  // An empty path stands for a cancelled dialog.
  view.chosenPath.reset();
  Logic().Actions().Run(Action::SaveEventLog);
  EXPECT_FALSE(files.FileExists(kSaved));
  EXPECT_TRUE(view.messages.empty());

  view.chosenPath = kSaved;
  files.failWrites = true;
  Logic().Actions().Run(Action::SaveEventLog);
  ASSERT_EQ(view.messages.size(), 1u);
  EXPECT_EQ(view.messages[0].type, MessageType::Error);
  EXPECT_EQ(view.messages[0].text, std::string("日志未能保存到") + kSaved);
}

TEST_F(EventLogCommandsTest, ClearEmptiesTheListAndTheNextSave) {
  AddLines({"一", "二"});
  Logic().Events().Clear();
  EXPECT_TRUE(window.events.empty());
  AddLines({"三"});
  view.chosenPath = kSaved;
  Logic().Actions().Run(Action::SaveEventLog);
  ASSERT_EQ(window.events.size(), 1u);
  EXPECT_EQ(files.ReadFile(kSaved).value_or("<none>"),
            codec.ToAnsi(window.events[0] + "\r\n").text);
}

TEST_F(EventLogCommandsTest, WebCommandsOpenTheMakersAddressesAndARefusalIsLogged) {
  const std::pair<Action, std::string_view> cases[] = {
      {Action::Help, kHelpPage},
      {Action::VisitHomePage, kHomePage},
      {Action::MailSupport, kSupportMail},
  };
  for (const auto& [action, target] : cases) {
    shell.opened.clear();
    ASSERT_TRUE(Logic().Actions().Run(action));
    EXPECT_EQ(shell.opened, std::vector<std::string>{std::string(target)});
  }
  EXPECT_TRUE(window.events.empty());
  shell.succeed = false;
  // Opening index 2 fails and is logged. An index past the end falls back to the support mail.
  Logic().Web().OpenAboutLink(2);
  ASSERT_EQ(window.events.size(), 1u);
  EXPECT_TRUE(window.events[0].ends_with("无法打开mailto:support@horalis.example"));
  Logic().Web().OpenAboutLink(kAboutLinks.size());  // no such link
  EXPECT_EQ(shell.opened.back(), kSupportMail);
}

TEST_F(EventLogCommandsTest, AboutOpensTheAboutBox) {
  ASSERT_TRUE(Logic().Actions().Run(Action::About));
  EXPECT_EQ(view.log, std::vector<std::string>{"about box"});
}

}  // namespace
}  // namespace tallyra::core
