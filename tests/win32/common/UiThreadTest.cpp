#include "common/win32/Win32UiThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace tallyra::win32 {
namespace {

// Runs the message loop of this thread until `done` holds.
template <typename Done>
void PumpUntil(Done done) {
  while (!done()) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

TEST(Win32UiThread, RunsHandedOverCallsOnTheUiThreadInOrder) {
  Win32UiThread ui;
  const DWORD uiThread = GetCurrentThreadId();
  std::vector<int> order;
  std::vector<DWORD> threads;
  std::atomic<int> finishedWorkers{0};
  std::vector<std::jthread> workers;
  for (int w = 0; w < 2; ++w)
    workers.emplace_back([&, w] {
      for (int i = 0; i < 50; ++i)
        ui.Invoke([&, w, i] {
          order.push_back(w * 1000 + i);
          threads.push_back(GetCurrentThreadId());
        });
      finishedWorkers++;
    });
  PumpUntil([&] { return finishedWorkers == 2; });
  workers.clear();

  ASSERT_EQ(order.size(), 100u);
  for (DWORD id : threads) EXPECT_EQ(id, uiThread);
  // Each worker's calls keep the order it handed them over in.
  int next[2] = {0, 1000};
  for (int value : order) {
    int w = value / 1000;
    EXPECT_EQ(value, next[w]++);
  }
}

TEST(Win32UiThread, StoppingABlockedWorkerLetsTheJoinReturn) {
  Win32UiThread ui;
  std::atomic<bool> ran{false};
  std::atomic<int> result{-1};
  std::jthread worker(
      [&](std::stop_token stop) { result = ui.Invoke([&] { ran = true; }, stop) ? 1 : 0; });
  // Wait, without pumping, until the worker has handed its call over.
  MSG msg;
  while (!PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) Sleep(1);
  worker.request_stop();
  worker.join();
  EXPECT_EQ(result, 0);
  // The UI thread gets to the handed-over call only now: it must not run.
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  EXPECT_FALSE(ran);
}

TEST(Win32UiThread, PostedCallsRunFromTheMessageLoopOnly) {
  Win32UiThread ui;
  bool ran = false;
  ui.Post([&] { ran = true; });
  EXPECT_FALSE(ran);
  PumpUntil([&] { return ran; });
}

}  // namespace
}  // namespace tallyra::win32
