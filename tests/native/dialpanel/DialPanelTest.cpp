/*
 * Tests DialPanel on its own, against a FakeDialControl that logs each call as a line of text and
 * can be set to fail or to run a hook, and a RecordingPanelView that records shown lists,
 * selections, messages, event lines and dialogs and answers every message with a preset result.
 * Each test drives a panel command (select, connect, disconnect, an entry command, a tray menu
 * item or a state event) and then compares the control's call log with the view's records. The
 * panel must be given a list through OnEntryListChanged before anything is selected, which SetUp
 * does.
 */
#include "tallyra/dialpanel/DialPanel.h"

#include <gtest/gtest.h>

#include "tests/native/dialpanel/DialPanelFakes.h"

namespace tallyra::dialpanel::test {
namespace {

using Log = std::vector<std::string>;

class DialPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Entry 0 has a user name and a password, so Connect dials it; entry 1 has only a user name,
    // which sends Connect to its details dialog instead.
    control.entries.resize(2);
    control.entries[0].userName = "adsl";
    control.entries[0].password = "pw";
    control.entries[1].userName = "user";  // no password stored
    panel.OnEntryListChanged({"宽带连接", "Work"});
  }

  FakeDialControl control;
  RecordingPanelView view;
  DialPanel panel{control, view};
};

TEST_F(DialPanelTest, ARereadListIsShownWithNothingSelected) {
  panel.SelectEntry(1);
  EXPECT_EQ(view.selections, (std::vector<int>{1}));
  panel.OnEntryListChanged({"Home"});
  EXPECT_EQ(view.shownLists.back(), Log{"Home"});
  // A new list drops the old selection, and an index past the end of the list leaves the selection
  // at -1 rather than storing it.
  EXPECT_EQ(panel.Selected(), -1);
  panel.OnEntrySelected(3);  // not in the list
  EXPECT_EQ(panel.Selected(), -1);
}

TEST_F(DialPanelTest, ConnectRefusesWhenThereIsNothingToDial) {
  struct Case {
    const char* name;
    bool noEntries, online;
    int selected;
    MessageResult answer;
    Message expected;
    Log calls;
  };
  const std::string question = "当前系统没有可用的网络连接，您要添加一个吗？\r\n";
  const std::string choose = "请先选择一个可用的网络连接。";
  // Only the first case answers the question with Ok, and only that answer makes the panel ask the
  // control for a new entry; every other case must leave the log empty.
  const Case cases[] = {
      {"no entries, yes",
       true,
       false,
       -1,
       MessageResult::Ok,
       {MessageType::Warning, MessageButtons::YesNo, question},
       {"new entry"}},
      {"no entries, no",
       true,
       false,
       -1,
       MessageResult::Cancel,
       {MessageType::Warning, MessageButtons::YesNo, question},
       {}},
      {"online with an entry selected",
       false,
       true,
       0,
       MessageResult::Ok,
       {MessageType::Warning, MessageButtons::Ok, choose},
       {}},
      {"nothing selected",
       false,
       false,
       -1,
       MessageResult::Ok,
       {MessageType::Warning, MessageButtons::Ok, choose},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case builds its own control, view and panel, so messages and logs from one case never
    // reach the next.
    FakeDialControl control;
    // The entries are copied from the fixture's control only when the case wants some, so the
    // no-entries cases see an empty control.
    if (!c.noEntries) control.entries = this->control.entries;
    control.online = c.online;
    RecordingPanelView view;
    view.answer = c.answer;
    DialPanel panel(control, view);
    panel.OnEntryListChanged(c.noEntries ? Log{} : Log{"宽带连接", "Work"});
    panel.SelectEntry(c.selected);
    // Even while online with entry 0 selected, Connect refuses with the choose message, so being
    // online stops a dial just as an empty selection does.
    panel.Connect();
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(view.messages[0].type, c.expected.type);
    EXPECT_EQ(view.messages[0].buttons, c.expected.buttons);
    EXPECT_EQ(view.messages[0].text, c.expected.text);
    EXPECT_EQ(control.log, c.calls);
    // A refused Connect never writes an event line.
    EXPECT_TRUE(view.eventLines.empty());
  }
}

TEST_F(DialPanelTest, ConnectDialsTheSelectedEntryAndReportsAFailedDial) {
  panel.SelectEntry(0);
  panel.Connect();
  EXPECT_EQ(view.eventLines, Log{"连接 宽带连接"});
  EXPECT_EQ(control.log, Log{"dial 0"});
  EXPECT_TRUE(view.messages.empty());

  // With failing set to "dial", the fake's dial throws: the panel logs the attempt, asks for a
  // reload and turns the error text into one Error message.
  control.failing = "dial";
  panel.Connect();
  EXPECT_EQ(control.log, (Log{"dial 0", "dial 0", "reload"}));
  ASSERT_EQ(view.messages.size(), 1u);
  EXPECT_EQ(view.messages[0].type, MessageType::Error);
  EXPECT_EQ(view.messages[0].text, "(TRASControl) Dial failed. busy");
}

TEST_F(DialPanelTest, TheTraySubmenuDialsTheEntryAtItsPosition) {
  panel.OnEntryMenuItem(0);
  EXPECT_EQ(view.eventLines, Log{"连接 宽带连接"});
  EXPECT_EQ(control.log, Log{"dial 0"});
  // Index 2 is past the two entries, so the item is ignored and nothing more is logged.
  panel.OnEntryMenuItem(2);  // a stale item does nothing
  EXPECT_EQ(control.log, Log{"dial 0"});
}

TEST_F(DialPanelTest, AnEntryWithoutPasswordOpensItsDetailsInsteadOfDialling) {
  panel.SelectEntry(1);
  panel.Connect();
  // The dialog is labelled by index and name, and the entry is re-read first so the dialog shows
  // the stored values.
  EXPECT_EQ(view.dialogs, Log{"1 Work"});
  EXPECT_EQ(control.log, Log{"reread 1"});
  EXPECT_TRUE(view.eventLines.empty());
  // The dialog has returned by now, so the panel no longer counts it as open.
  EXPECT_FALSE(panel.DetailsOpen());
}

TEST_F(DialPanelTest, DisconnectAsksThenHangsUpTheSelectedEntry) {
  panel.SelectEntry(0);
  // With no connection, and then with nothing selected, Disconnect returns before asking anything.
  panel.Disconnect();  // offline: nothing to disconnect
  control.online = true;
  panel.SelectEntry(-1);
  panel.Disconnect();  // nothing selected
  EXPECT_TRUE(view.messages.empty());

  panel.SelectEntry(0);
  view.answer = MessageResult::Cancel;
  panel.Disconnect();
  ASSERT_EQ(view.messages.size(), 1u);
  EXPECT_EQ(view.messages[0].type, MessageType::Confirmation);
  EXPECT_EQ(view.messages[0].buttons, MessageButtons::OkCancel);
  EXPECT_EQ(view.messages[0].text, "确定断开当前连接？点击确定将断开此次网络连接");
  EXPECT_TRUE(control.log.empty());

  view.answer = MessageResult::Ok;
  // The event line is written only if the control reports offline once the hang-up returns; here
  // it is still online, so there is none.
  panel.Disconnect();  // the detector has not seen the line drop yet
  EXPECT_EQ(control.log, Log{"hang up 0"});
  EXPECT_TRUE(view.eventLines.empty());

  control.log.clear();
  control.failing = "hang up";
  // The message count rises to 3 only through this third confirmation; the failure adds no message
  // of its own.
  panel.Disconnect();  // a failed hang-up re-reads the list and says nothing
  EXPECT_EQ(control.log, (Log{"hang up 0", "reload"}));
  EXPECT_EQ(view.messages.size(), 3u);
  EXPECT_TRUE(view.eventLines.empty());

  control.onCall = [&](const std::string& line) {
    if (line == "hang up 0") control.online = false;
  };
  // The hook turns online off during the hang-up, so the check after it sees the line gone and
  // logs it.
  panel.Disconnect();  // the detector saw the line drop at once
  EXPECT_EQ(view.eventLines, Log{"断开 宽带连接"});
}

TEST_F(DialPanelTest, EntryCommandsNeedASelectedEntry) {
  panel.EditEntry();
  ASSERT_EQ(view.messages.size(), 1u);
  EXPECT_EQ(view.messages[0].text, "请先选择一个连接列表中的连接。");
  panel.RefreshEntry();
  panel.RefreshEntries();
  panel.ViewEntry();
  panel.AddEntry();
  EXPECT_EQ(control.log, Log{"new entry"});
  EXPECT_TRUE(view.dialogs.empty());

  panel.SelectEntry(1);
  panel.EditEntry();
  panel.RefreshEntry();
  panel.ViewEntry();
  panel.RefreshEntries();
  EXPECT_EQ(control.log, (Log{"new entry", "edit 1", "reread 1", "reread 1", "reload"}));
  EXPECT_EQ(view.dialogs, Log{"1 Work"});
}

TEST_F(DialPanelTest, ADialErrorIsLoggedAndOpensTheEntrysDetailsOnce) {
  // A state with no error, or an error the system has no text for, opens no dialog.
  panel.OnEntryStateChanged(0, 5, 0);
  panel.OnEntryStateChanged(0, 5, 1234);  // the system has no text for it
  EXPECT_TRUE(view.dialogs.empty());

  RecordingDetailsView details;
  view.inDialog = [&](DetailsDialog& dialog) {
    dialog.Show(details);
    // Another failure while the dialog is open is shown there, not in a second one.
    panel.OnEntryStateChanged(0, 7, 691);
  };
  // Error 691 has a system text, so it is logged and the details of entry 0 open; the nested event
  // fired inside the dialog updates that dialog, and view.dialogs keeps one entry.
  panel.OnEntryStateChanged(0, 5, 691);
  EXPECT_EQ(view.eventLines, Log{"拒绝访问，因为用户名或密码无效。"});
  EXPECT_EQ(view.dialogs, Log{"0 宽带连接"});
  EXPECT_EQ(details.fields[DetailsField::Status], "Authentication: retry");
  EXPECT_EQ(details.fields[DetailsField::Error], "拒绝访问，因为用户名或密码无效。");
  // The flag is cleared when the dialog returns, so a later error may open it again.
  EXPECT_FALSE(panel.DetailsOpen());
}

}  // namespace
}  // namespace tallyra::dialpanel::test
