// The panel over the real dial-up entries and a phonebook in memory.
#include <gtest/gtest.h>

#include "tallyra/dialpanel/DialPanel.h"
#include "tallyra/dialpanel/DialupEntriesControl.h"
#include "tests/native/dialpanel/DialPanelFakes.h"
#include "tests/native/dialup/DialupFixture.h"

namespace tallyra::dialpanel::test {
namespace {

using detector::dialup::fakes::FakeRasPhonebook;
using Op = FakeRasPhonebook::Operation;

constexpr const char* kPassword = "pw-7731-secret";

// Joins the real DialupEntriesControl and DialPanel to the dial-up fixture's in-memory phonebook,
// with two entries stored under one known password.
class DialPanelOverEntriesTest : public detector::dialup::test::DialupTest {
 protected:
  void SetUp() override {
    AddEntry("宽带连接", kPassword);
    AddEntry("Work", kPassword);
    // Gives error 691 a system text, so failures produce readable messages that are then searched
    // for the password.
    phonebook.SetErrorText(691, "拒绝访问。");
    // The control asks this lambda whether the machine is online, so a test flips the online field
    // to steer Connect and Disconnect.
    control.WatchOnline([this] { return online; });
    Create();
  }
  // The detector's observer in the program hands both events to the panel.
  void EntryStateChanged(int index, int state, std::uint32_t error) override {
    DialupTest::EntryStateChanged(index, state, error);
    panel.OnEntryStateChanged(index, state, error);
  }
  void EntryListChanged(detector::DialupEntryList& sender) override {
    DialupTest::EntryListChanged(sender);
    // Follow has to run before EntryNames, so the panel gets the names of the list that was just
    // reported.
    control.Follow(sender);
    panel.OnEntryListChanged(control.EntryNames());
  }
  // Every text the user could read.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts = view.eventLines;
    for (const auto& message : view.messages) texts.push_back(message.text);
    for (const auto& message : details.messages) texts.push_back(message.text);
    for (const auto& [field, text] : details.fields) texts.push_back(text);
    return texts;
  }

  bool online = false;
  DialupEntriesControl control;
  RecordingPanelView view;
  RecordingDetailsView details;
  // Declared after control and view, and members are built in declaration order, so the panel gets
  // references to objects that already exist.
  DialPanel panel{control, view};
};

TEST_F(DialPanelOverEntriesTest, RefreshingTheListWhileDiallingKeepsTheDial) {
  panel.SelectEntry(0);
  panel.Connect();
  ASSERT_EQ(phonebook.DialCalls().size(), 1u);
  // The handle is taken before the refresh, so the later system callback targets the dial started
  // here.
  const auto handle = entries->Values().Connection(0);
  panel.SelectEntry(0);
  panel.RefreshEntries();
  EXPECT_EQ(view.shownLists.back(), (std::vector<std::string>{"宽带连接", "Work"}));

  // The callback reports state 8192 from a thread of its own; the dial must have survived the
  // refresh for entry 0 to end up connected.
  std::jthread system([&] { phonebook.FireDialState(handle, 8192); });
  ASSERT_TRUE(PumpUntil([&] { return entries->Values().IsConnected(0); }));
  EXPECT_EQ(entries->ConnectedEntryIndex(), 0);
}

TEST_F(DialPanelOverEntriesTest, NoPasswordReachesAnEventLineOrMessage) {
  view.inDialog = [&](DetailsDialog& dialog) {
    dialog.Show(details);
    // 257 characters is past the 256-character Password width, so the store throws inside the
    // dialog's connect.
    dialog.OnPasswordEdited(std::string(257, 'x'));  // longer than the phonebook takes
    EXPECT_ANY_THROW(dialog.OnConnectClicked());
    dialog.OnPasswordEdited(kPassword);
    // Each failure is armed with a count of 1 just before the one call it should hit.
    phonebook.Fail(Op::Dial, 691, 1);
    dialog.OnConnectClicked();
  };
  panel.SelectEntry(1);
  phonebook.Fail(Op::SetEntryDialParams, 691, 1);
  panel.Connect();
  panel.SelectEntry(1);
  phonebook.Fail(Op::Dial, 691, 1);
  panel.Connect();
  panel.SelectEntry(1);
  panel.ViewEntry();
  // With online set, Disconnect gets past its offline check and asks for confirmation.
  online = true;
  panel.SelectEntry(1);
  panel.Disconnect();

  ASSERT_FALSE(view.messages.empty());
  ASSERT_FALSE(details.messages.empty());
  // Every recorded text from both views is checked, including the details fields.
  for (const auto& text : Texts()) EXPECT_EQ(text.find(kPassword), std::string::npos) << text;
}

}  // namespace
}  // namespace tallyra::dialpanel::test
