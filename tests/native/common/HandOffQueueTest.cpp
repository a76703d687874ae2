/*
 * Tests FakeUiThread's Invoke. Called from a worker, it queues the call for the UI thread and
 * returns only after a pump has run it; PumpUntil pumps until its condition holds. A stop request
 * frees a worker that is still waiting, makes Invoke return false and drops the call. An exception
 * from the call is rethrown in the worker. On the UI thread itself, the call runs inline. The
 * thread that builds the fake counts as its UI thread.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "common/fakes/FakeUiThread.h"

namespace tallyra {
namespace {

TEST(HandOffQueue, RunsCallsOnTheUiThreadInOrderAndWaits) {
  fakes::FakeUiThread ui;
  std::vector<int> order;
  std::atomic<bool> returned = false;
  // Each Invoke returns only after the pump has run its call, so the three calls cannot overtake
  // each other.
  std::jthread worker([&] {
    for (int i = 0; i < 3; ++i)
      ui.Invoke([&, i] {
        EXPECT_TRUE(ui.OnUiThread());
        order.push_back(i);
      });
    returned = true;
  });
  // The test thread is the UI thread and pumps until the worker finishes.
  ASSERT_TRUE(ui.PumpUntil([&] { return returned.load(); }));
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

TEST(HandOffQueue, StoppingABlockedWorkerLetsTheJoinReturn) {
  fakes::FakeUiThread ui;
  std::atomic<bool> ran = false;
  std::atomic<int> result = -1;
  std::jthread worker(
      [&](std::stop_token stop) { result = ui.Invoke([&] { ran = true; }, stop) ? 1 : 0; });
  // The pause gives the worker time to be waiting inside Invoke before the stop request.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  worker.request_stop();
  worker.join();  // the UI thread never pumped
  EXPECT_EQ(result, 0);
  // A pump after the stop shows that the abandoned call was dropped, not delayed.
  ui.Pump();
  EXPECT_FALSE(ran);
}

TEST(HandOffQueue, ExceptionsReachTheWorker) {
  fakes::FakeUiThread ui;
  std::atomic<bool> caught = false;
  std::jthread worker([&] {
    try {
      ui.Invoke([] { throw std::runtime_error("boom"); });
    } catch (const std::runtime_error&) {
      caught = true;
    }
  });
  ASSERT_TRUE(ui.PumpUntil([&] { return caught.load(); }));
}

TEST(HandOffQueue, OnTheUiThreadItRunsAtOnce) {
  fakes::FakeUiThread ui;
  int calls = 0;
  EXPECT_TRUE(ui.Invoke([&] { ++calls; }));
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace tallyra
