/*
 * Drives the main window's life cycle through the recording fixture and checks what each step
 * leaves in the fakes. It covers the creation sequence and its order, the choice between hiding,
 * asking and exiting on close, and the exit sequence's saving and releasing. It also covers the
 * event log's bound and formats, and the popup texts. Tests start with RunCreationSequence, then
 * often clear view.log so later assertions see only the steps under test. Sequences are checked
 * with LoggedInOrder, which allows other calls between the listed lines, or with an exact view.log
 * match where nothing else may happen.
 */
#include <stdexcept>
#include <tuple>

#include "common/Names.h"
#include "tallyra/core/Formatters.h"
#include "tests/native/core/WindowLifeFixture.h"

namespace tallyra::core {
namespace {

// Prefix expected before the text of each event line under the default regional formats; the
// trailing space separates it from the text.
constexpr const char* kEventTime = "2024/3/10 9:30:00 ";

TEST_F(WindowLifeTest, CreationRunsItsStepsInOrder) {
  Logic().Life().RunCreationSequence();
  // With no usage recorded the month labels read zero, and the remaining time shown is 50 hours,
  // 180000 seconds.
  EXPECT_TRUE(LoggedInOrder({
      std::string("event ") + kEventTime + "TallyraXP-Horalis已启动",
      "register hot key",
      "task plan pickers",
      "tick 1",  // LoadSettings
      "history 0",
      "caption TallyraXP-Horalis",
      "tray hint TallyraXP-Horalis",
      LabelLine(Label::MonthTime, FormatDuration(0)),
      LabelLine(Label::MonthBytesIn, FormatBytes(0)),
      LabelLine(Label::MonthBytesOut, FormatBytes(0)),
      "create popups",
      LabelLine(Label::HostName, "pc-01"),
      LabelLine(Label::RemainingTime, FormatDuration(50 * 3600)),
      "create visited addresses",
      "page 0",
      "hint pause 0",
      "connection row -1",
      "open records store",
      "fill dial entries",
      "enabled 151 0",  // offline until a connect
      "control 0 0",
      "clear dial refresh",
      "no task condition",
      "minimize and restore",
  }));
  EXPECT_FALSE(Logic().Life().QuitRequested());
  EXPECT_FALSE(Logic().Popups().StatusShown());
  // The settings file stays held from creation until RunExitSequence, whose test below checks that
  // it is released.
  EXPECT_TRUE(Logic().Session().HoldsSettingsFile());
}

TEST_F(WindowLifeTest, FirstStartCreatesTheProgramKeyAndWritesTheMonthEnd) {
  Logic().Life().RunCreationSequence();
  EXPECT_NE(registry.OpenKey(RegistryRoot::LocalMachine, names::kProgramKey, false), nullptr);
  EXPECT_NE(Option("Month"), "<none>");
}

TEST_F(WindowLifeTest, StartupProgramOpensOnlyDuringCreation) {
  ASSERT_TRUE(Ini().WriteString("Options", "StartupProc", "C:\\dial\\dial.exe"));
  Logic().Life().RunCreationSequence();
  ASSERT_EQ(shell.opened.size(), 1u);
  // Reload reads the options again, StartupProc included, but only the creation sequence opens the
  // program, so the count stays at one.
  Logic().Loader().Reload();
  EXPECT_EQ(shell.opened.size(), 1u);
}

TEST_F(WindowLifeTest, TakenHotKeyIsLoggedAndTheStartGoesOn) {
  window.hotKeyFree = false;
  Logic().Life().RunCreationSequence();
  // Two lines: the start message and the taken hot key. The list is newest first, so index 0 holds
  // the hot-key line.
  ASSERT_EQ(window.events.size(), 2u);
  EXPECT_EQ(window.events[0], std::string(kEventTime) + "热键Alt+F1已被其他程序占用");
  // The failed registration does not stop creation, which still reaches its last step.
  EXPECT_TRUE(Logged("minimize and restore"));
}

TEST_F(WindowLifeTest, HiddenIconStaysHiddenAfterCreation) {
  // HideProc set before creation keeps the tray icon hidden through creation's tray and window
  // steps.
  ASSERT_TRUE(Ini().WriteString("Options", "HideProc", "1"));
  Logic().Life().RunCreationSequence();
  EXPECT_FALSE(view.trayIconVisible);
}

// quit requested, online, answer -> window may close, exit sequence ran, asked
using CloseCase = std::tuple<bool, bool, MessageResult, bool, bool, bool>;
class CloseQueryTest : public WindowLifeTest, public ::testing::WithParamInterface<CloseCase> {};

// Without a quit request the window only hides, online or not. With one and offline it exits
// without asking. Online it asks with a warning: Ok exits, while Cancel keeps the window open and
// leaves the quit request set.
TEST_P(CloseQueryTest, DecidesBetweenHidingAskingAndExiting) {
  auto [quit, online, answer, closes, exits, asks] = GetParam();
  Logic().Life().RunCreationSequence();
  if (online) Logic().Session().OnConnected(-1);
  // Cleared so the hide and terminate checks see only what ConfirmClose does.
  view.log.clear();
  // Queued answer for the first message box; it stays unused in the rows that never ask.
  view.answers.push_back(answer);
  if (quit) Logic().Life().ExitCommand();
  EXPECT_EQ(Logic().Life().ConfirmClose(), closes);
  EXPECT_EQ(Logged("terminate application"), exits);
  EXPECT_EQ(view.messages.size(), asks ? 1u : 0u);
  EXPECT_EQ(Logged("hide window"), !quit);
  EXPECT_EQ(Logic().Life().QuitRequested(), quit);
  if (asks) {
    EXPECT_EQ(view.messages[0].type, MessageType::Warning);
    EXPECT_EQ(view.messages[0].buttons, MessageButtons::OkCancel);
    EXPECT_EQ(view.messages[0].text,
              "当前网络处于连接状态，关闭程序将不再计时。\r\n确定要退出本程序？");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CloseQueryTest,
    ::testing::Values(CloseCase{false, false, MessageResult::Ok, false, false, false},
                      CloseCase{false, true, MessageResult::Ok, false, false, false},
                      CloseCase{true, false, MessageResult::Ok, true, true, false},
                      CloseCase{true, true, MessageResult::Ok, true, true, true},
                      CloseCase{true, true, MessageResult::Cancel, false, false, true}));

// ExitCommand only sets the quit flag and logs a close request; asking and terminating wait for
// ConfirmClose.
TEST_F(WindowLifeTest, ExitCommandRequestsQuitThenAsksToClose) {
  Logic().Life().RunCreationSequence();
  view.log.clear();
  Logic().Life().ExitCommand();
  EXPECT_TRUE(Logic().Life().QuitRequested());
  EXPECT_EQ(view.log, std::vector<std::string>{"close request"});
}

TEST_F(WindowLifeTest, ExitSequenceRecordsTheSessionSavesAndReleasesOnce) {
  // AllTime starts at 4260, and 61 seconds online make it 4380, 120 more, so the saved session
  // counts as two whole minutes. TotalIn keeps its seeded value since no traffic moved.
  StoreTotals(4260, 5'000'000'000);
  Logic().Life().RunCreationSequence();
  Logic().Session().OnConnected(-1);
  clock.AdvanceMs(61'000);
  view.log.clear();
  Logic().Life().RunExitSequence();
  EXPECT_EQ(Recorded(), 1);
  EXPECT_EQ(Option("AllTime"), "4380");
  EXPECT_EQ(Option("TotalIn"), "5000000000");
  EXPECT_FALSE(Logic().Session().HoldsSettingsFile());
  // The release steps run in this order, and terminate application comes last.
  EXPECT_EQ(view.log, (std::vector<std::string>{"unregister hot key", "release popups",
                                                "release visited addresses", "guard add-in 0",
                                                "terminate application"}));
  view.log.clear();
  // After EndSession a second exit sequence does nothing and records no second session.
  Logic().Life().EndSession();
  Logic().Life().RunExitSequence();
  EXPECT_TRUE(view.log.empty());
  EXPECT_EQ(Recorded(), 1);
}

TEST_F(WindowLifeTest, ExitSequenceOfflineRecordsNoSession) {
  Logic().Life().RunCreationSequence();
  Logic().Life().RunExitSequence();
  EXPECT_EQ(Recorded(), 0);
  // Offline, no session is recorded, yet AllTime is still written, as 0.
  EXPECT_EQ(Option("AllTime"), "0");
}

TEST_F(WindowLifeTest, FailureInTheExitSequenceEndsTheProcessKeepingWhatWasSaved) {
  StoreTotals(77);
  Logic().Life().RunCreationSequence();
  // Makes releasing fail after the popups step; the sequence then ends the process at once and
  // skips the later releases.
  window.failRelease = true;
  view.log.clear();
  Logic().Life().RunExitSequence();
  // AllTime was saved before the failing step, so the 77 remains.
  EXPECT_EQ(Option("AllTime"), "77");
  EXPECT_TRUE(LoggedInOrder({"release popups", "terminate process"}));
  EXPECT_FALSE(Logged("guard add-in 0"));
  EXPECT_FALSE(Logged("terminate application"));
}

// Both end-of-session messages call EndSession. Only the first runs the exit sequence, which
// records the online session once and never asks, even though online.
TEST_F(WindowLifeTest, EndOfSessionWhileOnlineRunsTheExitSequenceOnce) {
  Logic().Life().RunCreationSequence();
  Logic().Session().OnConnected(-1);
  view.log.clear();
  Logic().Life().EndSession();  // WM_QUERYENDSESSION
  Logic().Life().EndSession();  // WM_ENDSESSION
  EXPECT_EQ(Recorded(), 1);
  EXPECT_EQ(std::count(view.log.begin(), view.log.end(), "terminate application"), 1);
  EXPECT_TRUE(view.messages.empty());
}

class EventLogBoundTest : public WindowLifeTest, public ::testing::WithParamInterface<int> {};

// The bound is max(MaxEvent, 0) + 1 lines: -5 and 0 keep one line, 3 keeps four, and the newest
// line is at the front.
TEST_P(EventLogBoundTest, HoldsAtMostMaxEventPlusOneNewestFirst) {
  const int maxEvent = GetParam();
  Logic();
  Logic().Events().SetMaxLines(maxEvent);
  for (int line = 0; line < 12; ++line) {
    Logic().Events().Add("line " + std::to_string(line));
    EXPECT_LE(std::ssize(window.events), std::max(maxEvent, 0) + 1);
  }
  EXPECT_EQ(window.events.front(), std::string(kEventTime) + "line 11");
  // With maxEvent at or below zero only the newest line stays, so index 1 exists only from 1 up.
  if (maxEvent >= 1) {
    EXPECT_EQ(window.events[1], std::string(kEventTime) + "line 10");
  }
  // Trimming deletes at most one line for each of the twelve adds.
  EXPECT_LE(std::count_if(view.log.begin(), view.log.end(),
                          [](const std::string& l) { return l.starts_with("delete"); }),
            12);
}

INSTANTIATE_TEST_SUITE_P(MaxEvent, EventLogBoundTest, ::testing::Values(-5, 0, 1, 3, 100));

TEST_F(WindowLifeTest, EventLinesUseTheRegionalDateAndTimeFormats) {
  regional.shortDate = "yyyy-MM-dd";
  regional.longTime = "HH:mm:ss";
  Logic().Events().Add("网络已连接");
  // The line follows the regional patterns, so month, day and hour are zero-padded here.
  EXPECT_EQ(window.events.front(), "2024-03-10 09:30:00 网络已连接");
}

TEST_F(WindowLifeTest, AlertClosesTheOpenOneThenShowsUnlessPopupsAreSilenced) {
  Logic().Popups().ShowAlert("提示", "本月剩余时间不多");
  // An open alert is closed before title, text and show, in that order; the text itself goes into
  // window.texts.
  EXPECT_EQ(view.log, (std::vector<std::string>{"alert popup close", "alert popup title 提示",
                                                "alert popup text", "alert popup show"}));
  EXPECT_EQ(window.texts[Popup::Alert], "本月剩余时间不多");
  view.log.clear();
  // Silencing hover reports also stops alerts; the log is cleared after it so only the second
  // ShowAlert is checked.
  Logic().Popups().SetHoverReports(false);
  view.log.clear();
  Logic().Popups().ShowAlert("提示", "x");
  EXPECT_TRUE(view.log.empty());
}

TEST_F(WindowLifeTest, StatusPopupTextShowsRemainingOrOvertime) {
  // Remaining time reaches zero at a month total of 3600 seconds: 3000 stored plus 600 online.
  // After 90 more seconds the total is 3690, and the third line turns into an overtime of 90
  // seconds.
  ASSERT_TRUE(Ini().WriteString("Options", "TimeLimit", "1"));
  ASSERT_TRUE(Ini().WriteString("Options", "AllTime", "3000"));
  Logic().Life().RunCreationSequence();
  Logic().Session().OnConnected(-1);
  clock.AdvanceMs(600'000);
  // The meter tick updates the online and month totals that the refresh then formats.
  Logic().Session().OnMeterTick();
  Logic().Session().RefreshStatusPopup();
  const std::string tail =
      "\r\n当前发送: 0byte\r\n当前接收: 0byte\r\n\r\n发送速度: 0byte\r\n接收速度: 0byte\r\n";
  EXPECT_EQ(window.texts[Popup::Status],
            "在线时长: 00:10:00\r\n本月合计: 01:00:00\r\n剩余时长: 00:00:00\r\n" + tail);
  clock.AdvanceMs(90'000);
  Logic().Session().OnMeterTick();
  Logic().Session().RefreshStatusPopup();
  EXPECT_EQ(window.texts[Popup::Status], "在线时长: 00:11:30\r\n本月合计: 01:01:30\r\n本月超时: " +
                                             FormatDuration(90) + "\r\n" + tail);
}

TEST_F(WindowLifeTest, TotalsLoadedAtStartAreSavedAgainAtExit) {
  ASSERT_TRUE(Ini().WriteString("Options", "AllTime", "4321"));
  ASSERT_TRUE(Ini().WriteString("Options", "TotalIn", "5000000000"));
  Logic().Life().RunCreationSequence();
  // Deleting the key after start shows that exit writes the totals kept since creation, not what
  // the file holds then.
  ASSERT_TRUE(Ini().DeleteKey("Options", "AllTime"));
  Logic().Life().RunExitSequence();
  EXPECT_EQ(Option("AllTime"), "4321");
  EXPECT_EQ(Option("TotalIn"), "5000000000");
}

}  // namespace
}  // namespace tallyra::core
