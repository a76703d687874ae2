/*
 * Checks the session row written at the end of a connection and what the month totals take from
 * it. Covers exact and rounded-up time and the byte text, sessions shorter than a tick, sessions
 * split at the month's end, counters that restart, and the order of disconnect steps. Also covers
 * rows the store refuses, exiting while online, and the status pop-up's traffic lines. SessionOf
 * ticks only whole seconds, then adds traffic, then lets the remaining milliseconds pass unticked.
 */
#include <gtest/gtest.h>

#include "tests/native/core/SessionFixture.h"

namespace tallyra::core {
namespace {

class SessionRecordTest : public SessionTest {
 protected:
  void SetUp() override {
    detector.ip = "10.0.0.7";
    detector.description = "WAN Miniport (PPPOE)";
    internet.name = "宽带连接";
    // Traffic before the session must not count in it.
    detector.Transfer(9'000'000, 1'000'000);
  }
  // For 61'500 the last tick is at 61 seconds, the traffic is added after it, and 500 ms pass
  // without a tick.
  void SessionOf(std::uint32_t milliseconds, std::uint64_t in, std::uint64_t out) {
    Connect();
    TickAfter(milliseconds - milliseconds % 1000);
    detector.Transfer(in, out);
    clock.AdvanceMs(milliseconds % 1000);
  }
};

TEST_F(SessionRecordTest, SessionOf61SecondsRecordsItsExactAndStartedMinutesAndRoundsTheBase) {
  StoreTotals(120);
  const LocalDateTime begin = clock.Now();
  SessionOf(61'500, 3'000'000'000, 40'000);
  Logic().Session().OnMeterTick();  // shows the online time 00:01:01
  Logic().Session().RecordSession();

  ASSERT_EQ(store.records.size(), 1u);
  const SessionRecord& row = store.records[0];
  EXPECT_EQ(row.BeginTime, begin);
  EXPECT_EQ(row.EndTime, clock.Now());
  EXPECT_EQ(row.UseTimeI, 61);
  EXPECT_EQ(row.UseTimeS, "00:01:01");
  // 61 seconds counts as 2 started minutes.
  EXPECT_EQ(row.UseMin, 2);
  EXPECT_EQ(row.NetName, "宽带连接");
  EXPECT_EQ(row.DeviceName, "WAN Miniport (PPPOE)");
  EXPECT_EQ(row.ClientIP, "10.0.0.7");
  EXPECT_EQ(row.RecByteI, 3'000'000'000u);
  // 3'000'000'000 / 1024^3 ≈ 2.794 gives 2.79GB; 40'000 / 1024 = 39.0625 gives 39.06KB.
  EXPECT_EQ(row.RecByteS, "2.79GB");
  EXPECT_EQ(row.SentByteI, 40'000u);
  EXPECT_EQ(row.SentByteS, "39.06KB");

  // The session's 61 seconds are counted as 120 once the row is recorded.
  EXPECT_EQ(Logic().Session().Running().Seconds(), 120);
  EXPECT_EQ(Logic().Month().BaseSeconds(), 240);  // 120 + 61, rounded up as a whole
  EXPECT_EQ(Logic().Month().Seconds(), 240);
  EXPECT_EQ(Logic().Month().BytesIn(), 0);  // the disconnect adds the bytes, not the record
}

TEST_F(SessionRecordTest, ASessionShorterThanATickRecordsTheTimeTheLabelShowedLast) {
  const auto untickedSession = [&](bool showStatus) {
    Connect();
    clock.AdvanceMs(900);
    if (showStatus) Logic().Session().RefreshStatusPopup();
    Disconnect();
  };
  // The first session is never ticked. The second lasts three seconds and ticks three times. The
  // third is never ticked, but refreshes the pop-up.
  untickedSession(false);  // the label still shows its "-"
  SessionOf(3'000, 0, 0);
  Disconnect();
  untickedSession(true);
  ASSERT_EQ(store.records.size(), 3u);
  EXPECT_EQ(store.records[0].UseTimeS, "-");
  EXPECT_EQ(store.records[1].UseTimeS, "00:00:03");
  EXPECT_EQ(store.records[2].UseTimeS, "00:00:03");
  // The third row's text is the 00:00:03 left on the label from the session before, while its
  // seconds count is 0.
  EXPECT_EQ(store.records[2].UseTimeI, 0);
  EXPECT_TRUE(window.texts[Popup::Status].starts_with("在线时长: 00:00:03\r\n"));
}

TEST_F(SessionRecordTest, ASessionAcrossTheMonthEndRecordsEachPartsTrafficOnce) {
  clock.Set(At(2024, 3, 20, 23));
  Connect();
  detector.Transfer(3'000, 300);
  clock.Set(At(2024, 3, 21, 0, 0, 1));
  ASSERT_TRUE(Logic().Session().CheckMonthRollover());
  detector.Transfer(4'000, 400);
  Disconnect();

  ASSERT_EQ(store.records.size(), 2u);
  // The rollover records the 3'000 in and 300 out seen so far. The second row gets only the 4'000
  // and 400 that came afterwards.
  EXPECT_EQ(store.records[0].RecByteI, 3'000u);
  EXPECT_EQ(store.records[0].SentByteS, "300byte");
  EXPECT_EQ(store.records[1].RecByteI, 4'000u);
  EXPECT_EQ(store.records[1].SentByteS, "400byte");
  EXPECT_EQ(store.records[1].NetName, "宽带连接");  // the pop-up's title is offline by now
  // After the close the status pop-up shows the whole session's traffic.
  EXPECT_NE(window.texts[Popup::Status].find("当前发送: 700byte\r\n当前接收: 6.84KB\r\n"),
            std::string::npos);
}

TEST_F(SessionRecordTest, TotalsThatStartAgainCountNothingRatherThanWrapping) {
  StoreTotals(0, 1000);
  Connect();
  // The counters now read below the session's last reading. Such a drop counts as zero rather than
  // a huge difference.
  detector.statistics = {};  // the adapter was reset
  detector.Transfer(100, 10);
  TickAfter(1'000);
  EXPECT_EQ(view.labels[Label::InSpeed], "0byte");
  EXPECT_EQ(view.labels[Label::MonthBytesIn], "1000byte");
  Disconnect();
  ASSERT_EQ(store.records.size(), 1u);
  EXPECT_EQ(store.records[0].RecByteI, 0u);
  EXPECT_EQ(store.records[0].SentByteS, "0byte");
  EXPECT_EQ(Option("TotalIn"), "1000");
}

TEST_F(SessionRecordTest, DisconnectRunsItsStepsInOrderAndAddsOnlyTheSessionTraffic) {
  StoreTotals(0, 1000);
  // 61 seconds rounds up to 2 minutes, so the month shows 00:02:00 and 49:58:00 remains of 50
  // hours.
  SessionOf(61'000, 2048, 512);
  view.log.clear();
  window.events.clear();
  Disconnect();

  ASSERT_EQ(store.records.size(), 1u);
  EXPECT_TRUE(LoggedInOrder({
      LabelLine(Label::MonthTime, "00:02:00"),
      LabelLine(Label::RemainingTime, "49:58:00"),
      LabelLine(Label::LinkState, "已断开"),
      "net state 断开 0",
      "event " + window.events[1],
      "event " + window.events[0],
      "status popup title 网络已断开",
      "status popup text",
      "tray image idle",
      "tick 0",
      LabelLine(Label::AdapterDescription, "-"),
      LabelLine(Label::AdapterAddress, "-"),
      "link info 信息",
      "guard add-in 0",
      ControlLine(Control::CopyIpButton, false),
      ControlLine(Control::ViewConnectionsButton, false),
      ControlLine(Control::NetworkConnectionsButton, true),
      LabelLine(Label::IpAddress, "0.0.0.0"),
      "alert popup show",
      "select entry -1",
      "command EntryMenu 1",
      "command Connect 1",
      "command Disconnect 0",
  }));
  EXPECT_EQ(EventTexts(), (std::vector<std::string>{"网络已断开", "在线时长 2分钟"}));
  EXPECT_EQ(window.texts[Popup::Alert],
            "网络已断开。\r\n\r\n当前包月限时50小时\r\n本次使用2分钟\r\n本月还有49小时58分钟可用");

  // Only the session's own 2048 in and 512 out are added to the stored 1000 in and 0 out.
  EXPECT_EQ(Logic().Month().BytesIn(), 1000 + 2048);
  EXPECT_EQ(Logic().Month().BytesOut(), 512);
  EXPECT_EQ(Option("AllTime"), "120");
  EXPECT_EQ(Option("TotalIn"), "3048");
  EXPECT_EQ(Option("TotalOut"), "512");
}

TEST_F(SessionRecordTest, ARowTheStoreRefusesIsKeptToldInOneLineAndStoredAtTheNextChance) {
  struct Case {
    StoreOutcome outcome;
    std::string line;
  };
  const Case cases[] = {
      {StoreOutcome::Failed,
       "本次上网记录暂未保存：数据库正被其他程序占用或无法写入，稍后自动补存"},
      {StoreOutcome::NoLibrary, "本次上网记录暂未保存：无法加载Recstash.dll，稍后自动补存"},
      {StoreOutcome::NoExport, "本次上网记录暂未保存：Recstash.dll中没有InsertData，稍后自动补存"},
  };
  // The cases share one fixture, so each must leave nothing kept for the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    store.outcome = c.outcome;
    SessionOf(5'000, 100, 100);
    window.events.clear();
    Disconnect();
    // Each outcome has its own event line, logged before the disconnect's lines. The totals are
    // still saved.
    EXPECT_EQ(EventTexts(), (std::vector<std::string>{c.line, "网络已断开", "在线时长 1分钟"}));
    EXPECT_EQ(Option("TotalIn"), std::to_string(Logic().Month().BytesIn()));
    ASSERT_TRUE(files.FileExists("C:\\Tallyra\\data\\conn.pending"));
    const SessionRecord kept = store.records.back();

    // The next session's end stores both, the kept one first.
    store.outcome = StoreOutcome::Done;
    store.records.clear();
    SessionOf(5'000, 100, 100);
    window.events.clear();
    Disconnect();
    ASSERT_EQ(store.records.size(), 2u);
    // The row kept from the refused session is stored before the new one.
    EXPECT_EQ(store.records[0], kept);
    EXPECT_EQ(EventTexts(), (std::vector<std::string>{"暂存的上网记录已全部保存", "网络已断开",
                                                      "在线时长 1分钟"}));
    EXPECT_FALSE(files.FileExists("C:\\Tallyra\\data\\conn.pending"));
  }
}

TEST_F(SessionRecordTest, ExitWhileOnlineRecordsTheSessionAndSavesItsTrafficInTheTotals) {
  StoreTotals(0, 1000);
  SessionOf(30'000, 2048, 512);
  Logic().Life().RunExitSequence();
  EXPECT_EQ(store.records.size(), 1u);
  // 30 seconds online is saved as a whole minute, 60.
  EXPECT_EQ(Option("AllTime"), "60");
  EXPECT_EQ(Option("TotalIn"), "3048");
  EXPECT_EQ(Option("TotalOut"), "512");
}

TEST_F(SessionRecordTest, OnlyTheHandlersOpenAndCloseASessionAndNothingFollowsTheExit) {
  Logic();
  view.log.clear();
  // With no session open, a disconnect logs nothing and records no row.
  Disconnect();  // no session open: nothing to close
  EXPECT_TRUE(view.log.empty());
  EXPECT_EQ(Recorded(), 0);

  Connect();
  const std::uint32_t start = Logic().Session().Running().StartTick();
  clock.AdvanceMs(30'000);
  // A repeated connect keeps the first start tick.
  Connect();  // a repeated report does not restart the session
  EXPECT_EQ(Logic().Session().Running().StartTick(), start);

  Logic().Life().RunExitSequence();
  EXPECT_EQ(Recorded(), 1);
  EXPECT_EQ(Option("AllTime"), "60");
  // A disconnect handed over before the message loop ended, and a last tick.
  view.log.clear();
  Disconnect();
  TickAfter(90'000);
  Connect();
  // After the exit sequence these handlers do nothing: no row, no log and no change to AllTime.
  EXPECT_EQ(Recorded(), 1);
  EXPECT_TRUE(view.log.empty());
  EXPECT_EQ(Option("AllTime"), "60");
}

TEST_F(SessionRecordTest, StatusPopupShowsTheSessionsTrafficThenTheEndedSessionsUntilTheNext) {
  // Cuts the pop-up text from the sent line up to the next blank line.
  const auto trafficLines = [this] {
    const std::string& text = window.texts[Popup::Status];
    const auto from = text.find("当前发送");
    return text.substr(from, text.find("\r\n\r\n", from) - from);
  };
  Connect();
  detector.Transfer(2048, 1536);
  Logic().Session().RefreshStatusPopup();
  // 1536 sent gives 1.5KB and 2048 received gives 2KB.
  EXPECT_EQ(trafficLines(), "当前发送: 1.5KB\r\n当前接收: 2KB");

  Disconnect();  // refreshes the pop-up
  EXPECT_EQ(trafficLines(), "当前发送: 1.5KB\r\n当前接收: 2KB");
  detector.Transfer(4096, 4096);
  Logic().Session().RefreshStatusPopup();
  // After the disconnect the pop-up keeps the ended session's traffic, even though the counters
  // move on.
  EXPECT_EQ(trafficLines(), "当前发送: 1.5KB\r\n当前接收: 2KB");

  Connect();
  Logic().Session().RefreshStatusPopup();
  // A new connect starts the pop-up's traffic from zero.
  EXPECT_EQ(trafficLines(), "当前发送: 0byte\r\n当前接收: 0byte");
}

TEST_F(SessionRecordTest, StoredRowAddsNoEventLine) {
  SessionOf(5'000, 100, 100);
  window.events.clear();
  Logic().Session().RecordSession();
  // A row the store takes adds no event line.
  EXPECT_TRUE(window.events.empty());
}

TEST_F(SessionRecordTest,
       SessionAcrossTheMonthBoundaryGivesARowForEachPartAndItsBytesToTheNewMonth) {
  clock.Set(*LocalDateTime::FromFields({2024, 3, 20, 23, 59, 0, 0}));
  StoreTotals(600, 77);
  Connect();
  TickAfter(30'000);
  detector.Transfer(1000, 10);
  // This tick crosses the month's end. The first part is recorded with 90 seconds and 1000 bytes
  // in, and the new month's saved totals start at zero.
  TickAfter(60'000);  // 00:00:30 on the 21st: the month rolls over

  ASSERT_EQ(store.records.size(), 1u);
  EXPECT_EQ(store.records[0].UseTimeI, 90);
  EXPECT_EQ(store.records[0].RecByteI, 1000u);
  EXPECT_EQ(Logic().Month().BaseSeconds(), 0);
  EXPECT_EQ(Option("AllTime"), "0");
  EXPECT_EQ(Option("TotalIn"), "0");
  EXPECT_EQ(Option("TotalOut"), "0");

  detector.Transfer(500, 5);
  TickAfter(20'000);
  Disconnect();

  ASSERT_EQ(store.records.size(), 2u);
  EXPECT_EQ(store.records[1].BeginTime.Fields(), (CivilDateTime{2024, 3, 21, 0, 0, 30, 0}));
  EXPECT_EQ(store.records[1].UseTimeI, 20);
  EXPECT_EQ(store.records[1].RecByteI, 500u);
  // The 20 seconds after the rollover round up to 60 for the new month.
  EXPECT_EQ(Logic().Month().Seconds(), 60);
  // The disconnect adds the whole session's traffic to the new month's totals: 1000 + 500 in and
  // 10 + 5 out.
  EXPECT_EQ(Logic().Month().BytesIn(), 1500);
  EXPECT_EQ(Logic().Month().BytesOut(), 15);
}

}  // namespace
}  // namespace tallyra::core
