// Tallyra.exe's composition on fakes of the system ports only: the real
// detector, its sampling thread and the real main-window logic.
#include <gtest/gtest.h>

#include <thread>

#include "common/fakes/FakeUiThread.h"
#include "tallyra/core/Formatters.h"
#include "tallyra/core/fakes/RecordedViews.h"
#include "tallyra/core/fakes/RecordingSessionView.h"
#include "tallyra/core/fakes/RecordingView.h"
#include "tallyra/core/fakes/RecordingWindow.h"
#include "tests/ui/ProgramFakes.h"

namespace tallyra::ui {
namespace {

using core::FormatBytes;
using core::Label;
using core::Popup;

class ProgramTest : public ::testing::Test, protected test::ProgramFakes {
 protected:
  // Created as the window does it, then sampling.
  void Start() {
    Logic().Life().RunCreationSequence();
    program.StartSampling();
  }
  core::MainWindowLogic& Logic() { return program.Logic(); }
  bool SessionOpen() { return Logic().Session().IsOpen(); }
  void PumpUntil(const std::function<bool()>& done) { ASSERT_TRUE(ui.PumpUntil(done)); }
  // Waits until the sampling thread has read the counters set last.
  void PumpUntilSampled(std::uint64_t in) {
    PumpUntil([&] { return program.Detector().Traffic().lastInCounter == in; });
  }
  // Lets the sampling thread run a few cycles.
  void PumpCycles() {
    const int target = ipHelper.reads + 6;
    PumpUntil([&] { return ipHelper.reads >= target; });
  }
  // Connects, then moves `in` and `out` bytes over the adapter.
  void OnlineWithTraffic(std::uint64_t in, std::uint64_t out) {
    SetCounters(7'000'000, 900'000);  // before the session: not its traffic
    Start();
    PumpUntil([&] { return SessionOpen(); });
    PumpUntilSampled(7'000'000);
    SetCounters(7'000'000 + in, 900'000 + out);
    PumpUntilSampled(7'000'000 + in);
  }
  std::string StatusPopupText() { return window.texts[Popup::Status]; }

  fakes::FakeUiThread ui;
  core::fakes::RecordingView view;
  core::fakes::RecordingWindow window{view.log};
  core::fakes::RecordingSessionView session{view.log};
  Program program{Ports(ui), core::fakes::RecordedViews(view, window, session), parts.All()};
};

TEST_F(ProgramTest, ASessionsTrafficReachesItsRowTheMonthTotalsAndTheStatusPopup) {
  ASSERT_TRUE(Ini().WriteString("Options", "TotalIn", "1000"));
  OnlineWithTraffic(3'000'000, 2'000'000);
  clock.AdvanceMs(61'000);
  Logic().Session().OnMeterTick();
  EXPECT_EQ(view.labels[Label::MonthBytesIn], FormatBytes(1000 + 3'000'000));
  EXPECT_EQ(view.labels[Label::MonthBytesOut], FormatBytes(2'000'000));
  EXPECT_EQ(view.labels[Label::InSpeed], FormatBytes(3'000'000));
  Logic().Popups().OnTrayMouseEnter();
  Logic().Session().OnMeterTick();
  EXPECT_NE(StatusPopupText().find("当前发送: " + FormatBytes(2'000'000) +
                                   "\r\n当前接收: " + FormatBytes(3'000'000)),
            std::string::npos)
      << StatusPopupText();

  PullCable();
  PumpUntil([&] { return !SessionOpen(); });
  ASSERT_EQ(store.records.size(), 1u);
  EXPECT_EQ(store.records[0].RecByteI, 3'000'000u);
  EXPECT_EQ(store.records[0].SentByteI, 2'000'000u);
  EXPECT_EQ(store.records[0].ClientIP, kLanIp);
  EXPECT_EQ(store.records[0].DeviceName, "Realtek PCIe GbE");
  EXPECT_EQ(store.records[0].UseTimeI, 61);
  EXPECT_EQ(Option("TotalIn"), "3001000");
  EXPECT_EQ(Option("TotalOut"), "2000000");
  EXPECT_EQ(Option("AllTime"), "120");
}

// Mode 2 goes online when a name resolves; the adapter that carries the
// traffic is the one holding the host's address, on every connect.
TEST_F(ProgramTest, NameLookupModeFollowsTheRealAdapterAgainAfterAReconnect) {
  ASSERT_TRUE(Ini().WriteString("Options", "Mode", "2"));
  ipHelper.SetAdapters(
      {detector::AdapterInfo{3, "Dead adapter", {}, "0.0.0.0", ""},
       detector::AdapterInfo{kLanIndex, "Realtek PCIe GbE", {0, 0x1a}, kLanIp, ""}});
  const auto session = [&](std::uint64_t in) {
    resolver.SetAddresses(detector::kProbeHost, {"202.108.22.5"});
    PumpUntil([&] { return SessionOpen(); });
    PumpCycles();
    const std::uint64_t before = program.Detector().Traffic().lastInCounter;
    SetCounters(before + in, 0);
    PumpUntilSampled(before + in);
    resolver.Forget(detector::kProbeHost);
    PumpUntil([&] { return !SessionOpen(); });
  };
  SetCounters(1000, 0);
  Start();
  session(4000);
  session(6000);

  ASSERT_EQ(store.records.size(), 2u);
  for (const auto& row : store.records) EXPECT_EQ(row.ClientIP, kLanIp);
  EXPECT_EQ(store.records[0].RecByteI, 4000u);
  EXPECT_EQ(store.records[1].RecByteI, 6000u);
  EXPECT_EQ(Option("TotalIn"), "10000");
}

// The sampling thread has changed its verdict and waits for this thread to
// take the event; the program exits in that gap.
TEST_F(ProgramTest, AnExitBeforeTheDisconnectWasHandledStillRecordsTheSession) {
  OnlineWithTraffic(4096, 1024);
  PullCable();
  while (program.Detector().Online()) std::this_thread::yield();
  Logic().Life().ExitCommand();
  EXPECT_TRUE(Logic().Life().ConfirmClose());
  program.StopSampling();
  ui.Pump();

  EXPECT_EQ(view.messages.size(), 1u);  // "当前网络处于连接状态，..."
  ASSERT_EQ(store.records.size(), 1u);
  EXPECT_EQ(store.records[0].RecByteI, 4096u);
  EXPECT_EQ(Option("TotalIn"), "4096");
  EXPECT_EQ(Option("TotalOut"), "1024");
}

TEST_F(ProgramTest, AnExitBeforeTheConnectWasHandledRecordsNothingAndAsksNothing) {
  PullCable();
  Start();
  PumpCycles();
  PlugCable();
  while (!program.Detector().Online()) std::this_thread::yield();
  Logic().Life().ExitCommand();
  EXPECT_TRUE(Logic().Life().ConfirmClose());
  program.StopSampling();
  ui.Pump();

  EXPECT_TRUE(view.messages.empty());
  EXPECT_TRUE(store.records.empty());
  EXPECT_EQ(Option("AllTime"), "0");
}

TEST_F(ProgramTest, SleepEndsTheSessionAndAConnectionStillThereAfterWakingStartsANewOne) {
  OnlineWithTraffic(5000, 500);
  clock.AdvanceMs(30'000);
  Logic().Session().OnMeterTick();

  program.Suspending();
  EXPECT_FALSE(program.Detector().Enabled());
  EXPECT_FALSE(program.Detector().Online());
  EXPECT_FALSE(SessionOpen());
  ASSERT_EQ(store.records.size(), 1u);
  EXPECT_EQ(store.records[0].UseTimeI, 30);
  EXPECT_EQ(store.records[0].RecByteI, 5000u);
  EXPECT_EQ(store.records[0].EndTime, clock.Now());
  EXPECT_EQ(Option("AllTime"), "60");

  clock.AdvanceMs(3'600'000);  // asleep
  program.Resumed();
  program.Resumed();  // both wake-up messages come after a wake-up by the user
  EXPECT_TRUE(program.Detector().Enabled());
  PumpUntil([&] { return SessionOpen(); });
  PumpCycles();  // the new sampling thread's first reading is its baseline
  SetCounters(7'005'000 + 100, 900'500 + 10);
  PumpUntilSampled(7'005'000 + 100);
  clock.AdvanceMs(10'000);
  Logic().Life().RunExitSequence();

  ASSERT_EQ(store.records.size(), 2u);
  EXPECT_EQ(store.records[1].UseTimeI, 10);
  EXPECT_EQ(store.records[1].RecByteI, 100u);
  EXPECT_EQ(Option("AllTime"), "120");  // one started minute each, no hour asleep
  EXPECT_EQ(Option("TotalIn"), "5100");
}

TEST_F(ProgramTest, SleepWhileOfflineRecordsNothingAndWakingWithoutACableStaysOffline) {
  PullCable();
  Start();
  PumpCycles();
  program.Suspending();
  program.Resumed();
  EXPECT_TRUE(program.Detector().Enabled());
  PumpCycles();
  EXPECT_FALSE(SessionOpen());
  EXPECT_TRUE(store.records.empty());
}

}  // namespace
}  // namespace tallyra::ui
