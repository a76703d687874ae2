/*
 * Checks what going online does. This covers the labels, event lines and alert text, the last
 * thing each part was told, which link commands are enabled, and where the session's clock and
 * traffic start. It also covers how the connection title is chosen, how the record viewer is
 * started with a digit per range, and opening the records store. SetUp fills the detector before
 * the lazily created logic reads it.
 */
#include <gtest/gtest.h>

#include "tests/native/core/SessionFixture.h"

namespace tallyra::core {
namespace {

class SessionConnectTest : public SessionTest {
 protected:
  void SetUp() override {
    detector.ip = "10.0.0.7";
    detector.description = "Realtek PCIe GbE";
    detector.address = "00-1A-2B-3C-4D-5E";
    internet.name = "宽带连接";
  }
  // The last log line that starts with `prefix`; empty when none does.
  std::string LastLogged(const std::string& prefix) const {
    // Walks the log from the end, so the newest matching line wins.
    for (auto line = view.log.rbegin(); line != view.log.rend(); ++line) {
      if (line->starts_with(prefix)) return *line;
    }
    return {};
  }
};

// What the user sees once connected, and what the parts that follow the link
// were told last; the order of the calls in between is the window's own.
TEST_F(SessionConnectTest, ConnectShowsTheLinkAndTellsThePartsThatFollowIt) {
  // 3725 seconds already used, which is 1 hour 2 minutes 5 seconds. Against the 50-hour default
  // that leaves 48 hours 57 minutes 55 seconds, as the alert text shows.
  StoreTotals(3725);
  Connect(2);

  EXPECT_EQ(view.labels[Label::LinkState], "已连接");
  EXPECT_EQ(view.labels[Label::AdapterDescription], "Realtek PCIe GbE");
  EXPECT_EQ(view.labels[Label::AdapterAddress], "00-1A-2B-3C-4D-5E");
  EXPECT_EQ(view.labels[Label::IpAddress], "10.0.0.7");
  EXPECT_EQ(EventTexts(), (std::vector<std::string>{"网络已连接", "当前IP 10.0.0.7"}));
  EXPECT_EQ(window.titles[Popup::Alert], "Tallyra提醒您");
  EXPECT_EQ(window.texts[Popup::Alert],
            "网络已连接。\r\n\r\n当前包月限时50小时\r\n您已使用1小时2分5秒\r\n"
            "本月还有48小时57分55秒可用");
  EXPECT_TRUE(LoggedInOrder({"alert popup text", "alert popup show"}));
  EXPECT_EQ(window.titles[Popup::Status], "宽带连接");

  // Each part's last call of its kind: {what it was told, the kind}.
  const std::pair<std::string, std::string> lastTold[] = {
      {"tick 1", "tick "},
      {"tray image online", "tray image "},
      {"net state 连接 1", "net state "},
      {"link info 宽带连接 信息", "link info "},
      {"guard add-in 1", "guard add-in "},
      {"sync time", "sync time"},
      {"select entry 2", "select entry "},
      {"command EntryMenu 0", "command EntryMenu "},
      {"enabled 150 0", "enabled 150 "},  // Connect
      {"enabled 151 1", "enabled 151 "},  // Disconnect
  };
  // Only each part's newest line of that kind is compared, so earlier calls of the same kind
  // during the connect do not matter.
  for (const auto& [line, kind] : lastTold) EXPECT_EQ(LastLogged(kind), line) << kind;
  for (auto [control, visible] :
       {std::pair{Control::CopyIpButton, true}, std::pair{Control::ViewConnectionsButton, true},
        std::pair{Control::NetworkConnectionsButton, false}}) {
    // Dropping the last character, the visibility digit, gives the control's prefix. The newest
    // line for that control must then end in the expected digit.
    const std::string line = ControlLine(control, visible);
    EXPECT_EQ(LastLogged(line.substr(0, line.size() - 1)), line);
  }
  EXPECT_EQ(Logic().Session().Running().Line().ip, "10.0.0.7");
  EXPECT_EQ(Logic().Session().Running().Line().device, "Realtek PCIe GbE");
}

TEST_F(SessionConnectTest, OnlyTheOppositeLinkCommandRunsAfterAConnectOrDisconnect) {
  // The router that runs the menu and key commands knows the states too, so
  // a shortcut for the grey command does nothing.
  Connect();
  // After Connect only Disconnect is enabled, and OnDisconnected swaps them back.
  EXPECT_FALSE(Logic().Actions().Enabled(Action::Connect));
  EXPECT_TRUE(Logic().Actions().Enabled(Action::Disconnect));
  Logic().Session().OnDisconnected(0);
  EXPECT_TRUE(Logic().Actions().Enabled(Action::Connect));
  EXPECT_FALSE(Logic().Actions().Enabled(Action::Disconnect));
}

TEST_F(SessionConnectTest, ConnectStartsTheSessionClockAndTrafficFromNow) {
  // Traffic before the connect becomes the starting reading, so it is not counted in the session.
  detector.Transfer(5'000'000, 700'000);
  clock.SetTick(42'000);
  Connect();

  const RunningSession& session = Logic().Session().Running();
  EXPECT_EQ(session.StartTick(), 42'000u);
  EXPECT_EQ(session.StartTime(), clock.Now());
  EXPECT_EQ(session.LastReading(), (ByteCounts{5'000'000, 700'000}));
}

TEST_F(SessionConnectTest, NoClockSyncWhenAutoSyncTimeIsOffAndIndexMinusOneClearsTheList) {
  ASSERT_TRUE(Ini().WriteString("Options", "AutoSyncTime", "0"));
  // Index -1 is passed through as the entry selection, and no clock sync is logged when
  // AutoSyncTime is 0.
  Connect(-1);
  EXPECT_FALSE(Logged("sync time"));
  EXPECT_TRUE(Logged("select entry -1"));
}

TEST_F(SessionConnectTest, SuppressedPopupsStillLogTheEvents) {
  ASSERT_TRUE(Ini().WriteString("Options", "DisPopup", "1"));
  Connect();
  EXPECT_FALSE(Logged("alert popup show"));
  // The alert is not shown, but both connect event lines are still logged.
  EXPECT_EQ(EventTexts().size(), 2u);
}

TEST_F(SessionConnectTest, ConnectionTitleIsTheConnectedDialEntryThenTheSystemsNameThenTheAdapter) {
  struct Case {
    std::string internetName, connectName, expected;
  };
  // The connected entry's name wins, then the connection's name, and the adapter description is
  // used only when both are empty.
  for (const Case& c : {Case{"局域网连接", "拨号1", "拨号1"}, Case{"宽带连接", "", "宽带连接"},
                        Case{"", "拨号1", "拨号1"}, Case{"", "", "Realtek PCIe GbE"}}) {
    internet.name = c.internetName;
    detector.connectName = c.connectName;
    EXPECT_EQ(Logic().Session().ConnectionTitle(), c.expected)
        << c.internetName << "/" << c.connectName;
  }
}

TEST_F(SessionConnectTest, ViewerCommandsStartLedgerlyByItsFullPathWithTheirDigit) {
  Logic().Viewer().ViewToday();
  Logic().Viewer().ViewThisMonth();
  Logic().Viewer().ViewThisYear();
  Logic().Viewer().ViewAll();
  using Start = ::tallyra::fakes::FakeProgramStarter::Start;
  const std::string viewer = "C:\\Tallyra\\Ledgerly.exe";
  EXPECT_EQ(programs.started,
            (std::vector<Start>{{viewer, "1"}, {viewer, "2"}, {viewer, "3"}, {viewer, "0"}}));
  EXPECT_TRUE(view.messages.empty());
}

TEST_F(SessionConnectTest, AViewerThatCannotStartIsReported) {
  programs.succeed = false;
  Logic().Viewer().ViewAll();
  ASSERT_EQ(view.messages.size(), 1u);
  EXPECT_EQ(view.messages[0].type, MessageType::Error);
  EXPECT_EQ(view.messages[0].text, "无法启动上网记录查看器：C:\\Tallyra\\Ledgerly.exe");
}

TEST_F(SessionConnectTest, OpenRecordsStoreCreatesTheTableAndReportsNothing) {
  store.outcome = StoreOutcome::NoLibrary;
  // The comma operator creates the logic first, so tables created during construction are counted
  // in before.
  const int before = (Logic(), store.tablesCreated);
  Logic().Session().OpenRecordsStore();
  // OpenRecordsStore creates the table once more and logs no event line, even with the NoLibrary
  // outcome.
  EXPECT_EQ(store.tablesCreated, before + 1);
  EXPECT_TRUE(window.events.empty());
}

}  // namespace
}  // namespace tallyra::core
