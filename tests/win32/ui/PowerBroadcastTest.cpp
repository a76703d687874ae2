// The real main window and Tallyra.exe's composition on fakes of the system
// ports: the system's sleep and wake-up reach the logic through the
// window's messages.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "common/win32/Win32UiThread.h"
#include "tallyra/core/fakes/RecordingWindow.h"
#include "tallyra/ui/win32/ApplicationWindow.h"
#include "tallyra/ui/win32/MainWindow.h"
#include "tests/ui/ProgramFakes.h"

namespace tallyra::ui {
namespace {

using core::Label;

// Runs the thread's messages, hand-offs included, until `done` holds.
bool PumpUntil(const std::function<bool()>& done) {
  const ULONGLONG deadline = GetTickCount64() + 10'000;
  while (!done()) {
    if (GetTickCount64() > deadline) return false;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    Sleep(1);
  }
  return true;
}

class PowerBroadcastTest : public ::testing::Test, protected test::ProgramFakes {
 protected:
  void SetUp() override {
    window.Start(program.Logic(), program);
    program.StartSampling();
  }
  bool SessionOpen() { return program.Logic().Session().IsOpen(); }
  LRESULT Power(WPARAM event) { return SendMessageW(window.Handle(), WM_POWERBROADCAST, event, 0); }
  // Moves `in` bytes over the adapter once the sampling thread has read the
  // counters as they were.
  void Transfer(std::uint64_t in) {
    const int target = ipHelper.reads + 6;
    ASSERT_TRUE(PumpUntil([&] { return ipHelper.reads >= target; }));
    counterIn += in;
    SetCounters(counterIn, 0);
    ASSERT_TRUE(PumpUntil([&] { return program.Detector().Traffic().lastInCounter == counterIn; }));
  }

  std::uint64_t counterIn = 0;
  tallyra::win32::Win32UiThread ui;
  win32::ApplicationWindow application{GetModuleHandleW(nullptr)};
  win32::MainWindow window{GetModuleHandleW(nullptr), application.Handle(), ui};
  Program program{Ports(ui), window.Views(), parts.All()};
};

TEST_F(PowerBroadcastTest, SuspendEndsTheSessionAndTheWakeUpStartsANewOne) {
  ASSERT_TRUE(PumpUntil([&] { return SessionOpen(); }));
  Transfer(5000);
  clock.AdvanceMs(30'000);

  EXPECT_EQ(Power(PBT_APMSUSPEND), TRUE);
  ASSERT_EQ(store.records.size(), 1u);
  EXPECT_EQ(store.records[0].UseTimeI, 30);
  EXPECT_EQ(store.records[0].RecByteI, 5000u);
  EXPECT_EQ(window.LabelText(Label::LinkState), "已断开");
  EXPECT_EQ(Option("AllTime"), "60");

  clock.AdvanceMs(3'600'000);  // asleep
  EXPECT_EQ(Power(PBT_APMRESUMEAUTOMATIC), TRUE);
  EXPECT_EQ(Power(PBT_APMRESUMESUSPEND), TRUE);
  ASSERT_TRUE(PumpUntil([&] { return SessionOpen(); }));
  EXPECT_EQ(window.LabelText(Label::LinkState), "已连接");
  Transfer(700);
  clock.AdvanceMs(10'000);
  SendMessageW(window.Handle(), WM_QUERYENDSESSION, 0, 0);

  ASSERT_EQ(store.records.size(), 2u);
  EXPECT_EQ(store.records[1].UseTimeI, 10);
  EXPECT_EQ(store.records[1].RecByteI, 700u);
  EXPECT_EQ(Option("AllTime"), "120");  // no hour asleep
  EXPECT_EQ(Option("TotalIn"), "5700");
}

}  // namespace
}  // namespace tallyra::ui
