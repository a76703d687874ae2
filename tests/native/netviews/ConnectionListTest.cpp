/*
 * Tests ConnectionList, which reads the TCP tables through fakes, fills a view with text rows and
 * keeps the chosen auto-refresh period on a timer. It remembers the selected connection itself,
 * not its row number, so the selection follows that connection across refreshes. AutoRefreshChecks
 * marks which auto-refresh command is checked.
 */
#include "tallyra/netviews/ConnectionList.h"

#include <gtest/gtest.h>

#include <map>

#include "tallyra/netviews/fakes/RecordingNetViews.h"
#include "tests/native/netviews/NetViewsFixtures.h"

namespace tallyra::netviews {
namespace {

using namespace std::chrono_literals;

// The fakes are declared before list, so they are built first and are alive when list is
// constructed with references to them.
struct ConnectionListTest : ::testing::Test {
  fakes::FakeConnectionTables tables;
  fakes::RecordingConnectionView view;
  fakes::FakeRefreshTimer timer;
  ConnectionList list{tables, view, timer};

  // Column 1 of a row holds the local port, or "none" when no row is selected.
  std::string LocalPortOfSelected() const {
    return view.selectedRow ? view.rows[*view.selectedRow][1] : "none";
  }
};

// The time-wait endpoint is left out. IPv4 rows come before IPv6 rows even though the input mixes
// them.
TEST_F(ConnectionListTest, ShowsListeningAndEstablishedRowsOfBothFamiliesIpv4First) {
  tables.endpoints = {
      V6(kListening, 1, 8080),
      V4(kEstablished, {10, 0, 0, 2}, 50123, {93, 184, 216, 34}, 443),
      V4(kTimeWait, {10, 0, 0, 2}, 50124, {93, 184, 216, 34}, 443),
      V6(kEstablished, 1, 50200, 1, 8080),
      V4(kListening, {127, 0, 0, 1}, 80),
  };
  list.Refresh();
  // The expected texts show IPv4 octets padded to three characters and port 80 shown as HTTP.
  // Listening rows show "..." for the remote side.
  const std::vector<TextRow> expected = {
      {" 10.  0.  0.  2", "50123", " 93.184.216. 34", " 443", "连接"},
      {"127.  0.  0.  1", "HTTP", "...", "...", "监听"},
      {"::1", "8080", "...", "...", "监听"},
      {"::1", "50200", "::1", "8080", "连接"},
  };
  EXPECT_EQ(view.rows, expected);
  EXPECT_FALSE(view.selectedRow);
}

// With the IPv6 table unreadable only the IPv4 row shows, its port 135 named LOCSVC. With both
// unreadable the view is emptied. Each refresh still fills the view once.
TEST_F(ConnectionListTest, AnUnreadableTableAddsNoRows) {
  tables.endpoints = {V4(kListening, {0, 0, 0, 0}, 135), V6(kListening, 0, 445)};
  tables.unreadable[IpFamily::V6] = true;
  list.Refresh();
  ASSERT_EQ(view.rows.size(), 1u);
  EXPECT_EQ(view.rows[0][1], "LOCSVC");

  tables.unreadable[IpFamily::V4] = true;
  list.Refresh();
  EXPECT_TRUE(view.rows.empty());
  EXPECT_EQ(view.fills, 2);
}

// The port-2000 row is selected at index 1. After a row is inserted above it, the selection moves
// to index 2.
TEST_F(ConnectionListTest, TheSelectedConnectionStaysSelectedWhileRowsAboveItComeAndGo) {
  tables.endpoints = {V4(kListening, {0, 0, 0, 0}, 1000), V4(kListening, {0, 0, 0, 0}, 2000)};
  list.Refresh();
  list.OnSelectionChanged(1);

  tables.endpoints.insert(tables.endpoints.begin(), V4(kListening, {0, 0, 0, 0}, 500));
  list.Refresh();
  EXPECT_EQ(view.selectedRow, 2u);
  EXPECT_EQ(LocalPortOfSelected(), "2000");

  // Gone: nothing is selected; back again: it is.
  tables.endpoints.pop_back();
  list.Refresh();
  EXPECT_FALSE(view.selectedRow);
  tables.endpoints.push_back(V4(kListening, {0, 0, 0, 0}, 2000));
  list.Refresh();
  EXPECT_EQ(LocalPortOfSelected(), "2000");
}

// Both rows listen on port 1000, yet index 1 is still selected. So the remembered connection also
// tells IPv4 from IPv6.
TEST_F(ConnectionListTest, ADeselectionOrForgetLeavesNoRowSelected) {
  tables.endpoints = {V4(kListening, {0, 0, 0, 0}, 1000), V6(kListening, 0, 1000)};
  list.Refresh();
  list.OnSelectionChanged(1);
  list.Refresh();
  EXPECT_EQ(view.selectedRow, 1u);  // the IPv6 row, though the ports agree

  list.OnSelectionChanged(std::nullopt);
  list.Refresh();
  EXPECT_FALSE(view.selectedRow);

  // Forget drops the remembered connection, so the next refresh selects nothing.
  list.OnSelectionChanged(0);
  list.Forget();
  list.Refresh();
  EXPECT_FALSE(view.selectedRow);

  list.OnSelectionChanged(7);  // beyond the rows
  list.Refresh();
  EXPECT_FALSE(view.selectedRow);
}

// The timer has no period until a choice is made.
TEST_F(ConnectionListTest, AutoRefreshIsOneOfThreePeriodsOrOff) {
  EXPECT_FALSE(timer.period);
  list.ChooseAutoRefresh(AutoRefresh::EverySecond);
  EXPECT_EQ(timer.period, 1000ms);
  EXPECT_EQ(view.choice, AutoRefresh::EverySecond);

  list.ChooseAutoRefresh(AutoRefresh::EveryThreeSeconds);
  EXPECT_EQ(timer.period, 3000ms);
  EXPECT_EQ(view.choice, AutoRefresh::EveryThreeSeconds);

  list.ChooseAutoRefresh(AutoRefresh::EveryFiveSeconds);
  EXPECT_EQ(timer.period, 5000ms);

  // Choosing the period already in force again turns auto refresh off, clearing both the timer and
  // the view's check.
  list.ChooseAutoRefresh(AutoRefresh::EveryFiveSeconds);
  EXPECT_FALSE(timer.period);
  EXPECT_FALSE(view.choice);
}

// A tick reads the tables again with no explicit Refresh, so rows appear and then vanish.
TEST_F(ConnectionListTest, EachTimerTickRefreshes) {
  list.ChooseAutoRefresh(AutoRefresh::EverySecond);
  tables.endpoints = {V4(kListening, {0, 0, 0, 0}, 1000)};
  list.OnAutoRefreshTick();
  EXPECT_EQ(view.rows.size(), 1u);
  tables.endpoints.clear();
  list.OnAutoRefreshTick();
  EXPECT_TRUE(view.rows.empty());
}

}  // namespace
}  // namespace tallyra::netviews

namespace tallyra::netviews {
namespace {

// Records only which actions are checked and ignores enabling and toolbar calls.
struct CheckLog : core::CommandView {
  void SetActionChecked(core::Action action, bool checked) override { marks[action] = checked; }
  void SetActionEnabled(core::Action, bool) override {}
  void SetToolbarButtonDown(core::ToolbarButton, bool) override {}
  std::map<core::Action, bool> marks;
};

// Exactly one of the three auto-refresh actions is checked, and with no choice all three are set
// to unchecked.
TEST(AutoRefreshChecks, OneCommandCheckedOrNone) {
  using A = core::Action;
  CheckLog log;
  ShowAutoRefreshChecks(log, AutoRefresh::EveryThreeSeconds);
  EXPECT_EQ(log.marks, (std::map<A, bool>{{A::AutoRefreshEverySecond, false},
                                          {A::AutoRefreshEveryThreeSeconds, true},
                                          {A::AutoRefreshEveryFiveSeconds, false}}));
  ShowAutoRefreshChecks(log, std::nullopt);
  for (const auto& [action, checked] : log.marks) EXPECT_FALSE(checked) << int(action);
}

}  // namespace
}  // namespace tallyra::netviews
