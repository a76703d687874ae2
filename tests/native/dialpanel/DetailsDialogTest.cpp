/*
 * Drives DetailsDialog against a FakeDialControl that holds one entry, with a view that records
 * what it is told. Show fills the caption, header, fields and credentials from entry 0. It enables
 * Connect only while the control is offline and the entry is not connected. Connecting checks the
 * typed credentials, then sets them, stores the dial values and dials, in that order. The dialog
 * closes whether the dial returns or throws. An entry error code is shown through the control's
 * ErrorText and makes the dialog reload the list.
 */
#include "tallyra/dialpanel/DetailsDialog.h"

#include <gtest/gtest.h>

#include "tests/native/dialpanel/DialPanelFakes.h"

namespace tallyra::dialpanel::test {
namespace {

using Log = std::vector<std::string>;

class DetailsDialogTest : public ::testing::Test {
 protected:
  // Entry 0 starts with a saved password and no error code, so Show makes no control call.
  void SetUp() override {
    EntryDetails& entry = control.entries.emplace_back();
    entry.userName = "adsl";
    entry.password = "pw";
    entry.hasPassword = true;
    entry.phoneNumber = "*99#";
    entry.deviceType = "PPPoE";
    entry.deviceName = "WAN Miniport";
    entry.state = 8193;
  }
  void Show() { dialog.Show(view); }

  FakeDialControl control;
  RecordingDetailsView view;
  // This member is built before SetUp adds the entry, so Show, not construction, has to be what
  // reads it.
  DetailsDialog dialog{control, 0, "宽带连接"};
};

TEST_F(DetailsDialogTest, ShowsTheEntrysValues) {
  Show();
  EXPECT_EQ(view.caption, "连接属性");
  EXPECT_EQ(view.head, "宽带连接属性");
  EXPECT_EQ(view.body, "以下是有关宽带连接的相关信息");
  const std::map<DetailsField, std::string> expected = {{DetailsField::Status, "Disconnected"},
                                                        {DetailsField::UserName, "adsl"},
                                                        {DetailsField::Password, "已保存"},
                                                        {DetailsField::PhoneNumber, "*99#"},
                                                        {DetailsField::DeviceType, "PPPoE"},
                                                        {DetailsField::DeviceName, "WAN Miniport"},
                                                        {DetailsField::Error, ""}};
  EXPECT_EQ(view.fields, expected);
  EXPECT_EQ(view.userName, "adsl");
  EXPECT_EQ(view.password, "pw");
  EXPECT_TRUE(view.savePassword);
  EXPECT_TRUE(view.connectEnabled);
  EXPECT_TRUE(control.log.empty());  // no error: the list is not read again
}

TEST_F(DetailsDialogTest, ConnectIsDisabledWhileOnlineOrForAConnectedEntry) {
  struct Case {
    bool online, connected, enabled;
  };
  // Each case uses a fresh view and dialog, because Show reads the online and connected state when
  // it runs.
  for (Case c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, false}}) {
    control.online = c.online;
    control.entries[0].connected = c.connected;
    // The state number is changed together with the connected flag, so that the Status text
    // follows it.
    control.entries[0].state = c.connected ? 8192 : 8193;
    RecordingDetailsView view;
    DetailsDialog dialog(control, 0, "宽带连接");
    dialog.Show(view);
    EXPECT_EQ(view.connectEnabled, c.enabled) << c.online << c.connected;
    if (c.connected) {
      EXPECT_EQ(view.fields[DetailsField::Status], "Connected");
    }
  }
}

TEST_F(DetailsDialogTest, AnEntryWithAnErrorShowsItsTextAndRereadsTheList) {
  control.entries[0].error = 691;
  control.entries[0].hasPassword = false;
  Show();
  EXPECT_EQ(view.fields[DetailsField::Error], "拒绝访问，因为用户名或密码无效。");
  // Without a saved password, the field shows the not-saved text and the save box is unchecked.
  EXPECT_EQ(view.fields[DetailsField::Password], "未保存");
  EXPECT_FALSE(view.savePassword);
  // Only an entry with an error code leads the dialog to reload the list.
  EXPECT_EQ(control.log, Log{"reload"});
}

TEST_F(DetailsDialogTest, ConnectWantsAUserAndPassword) {
  Show();
  // An empty password alone blocks connecting. The user gets a warning, no control call is made,
  // and the dialog stays open.
  dialog.OnPasswordEdited("");
  dialog.OnConnectClicked();
  ASSERT_EQ(view.messages.size(), 1u);
  EXPECT_EQ(view.messages[0].type, core::MessageType::Warning);
  EXPECT_EQ(view.messages[0].text, "请输入用户和密码。");
  EXPECT_FALSE(view.closed);
  EXPECT_TRUE(control.log.empty());
}

TEST_F(DetailsDialogTest, ConnectStoresWhatWasTypedThenDialsAndCloses) {
  Show();
  dialog.OnUserNameEdited("new-user");
  dialog.OnPasswordEdited("typed");
  dialog.OnSavePasswordChecked(false);
  dialog.OnConnectClicked();
  // With the save box unchecked, the values are stored without the password. The edited user and
  // password reach the entry before the dial.
  EXPECT_EQ(control.log, (Log{"credentials 0", "store 0 without password", "dial 0"}));
  EXPECT_EQ(control.entries[0].userName, "new-user");
  EXPECT_EQ(control.entries[0].password, "typed");
  EXPECT_TRUE(view.closed);
  EXPECT_TRUE(view.messages.empty());
}

TEST_F(DetailsDialogTest, AFailedDialShowsTheEntrysErrorText) {
  Show();
  control.entries[0].error = 691;
  // Arming "dial" makes the fake throw at the dial call. The dialog then reloads the list and
  // shows the entry's error text instead of the thrown message.
  control.failing = "dial";
  dialog.OnConnectClicked();
  EXPECT_EQ(control.log, (Log{"credentials 0", "store 0", "dial 0", "reload"}));
  ASSERT_EQ(view.messages.size(), 1u);
  EXPECT_EQ(view.messages[0].type, core::MessageType::Error);
  EXPECT_EQ(view.messages[0].text, "拒绝访问，因为用户名或密码无效。");
  EXPECT_TRUE(view.closed);
}

TEST_F(DetailsDialogTest, ADialRefusedAtOnceShowsTheRefusalWhenTheEntryHasNoError) {
  Show();
  control.failing = "dial";
  dialog.OnConnectClicked();
  ASSERT_EQ(view.messages.size(), 1u);
  // With no entry error, the thrown text is shown; this is the fake's default failure.
  EXPECT_EQ(view.messages[0].text, "(TRASControl) Dial failed. busy");
}

TEST_F(DetailsDialogTest, EditClosesTheDialogNewEntryKeepsItOpen) {
  Show();
  // Adding an entry leaves the dialog open, while editing opens the editor for index 0 and closes
  // it.
  dialog.OnAddEntryClicked();
  EXPECT_FALSE(view.closed);
  dialog.OnEditClicked();
  EXPECT_TRUE(view.closed);
  EXPECT_EQ(control.log, (Log{"new entry", "edit 0"}));
}

}  // namespace
}  // namespace tallyra::dialpanel::test
