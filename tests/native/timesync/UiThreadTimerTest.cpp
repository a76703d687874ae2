// The timer's expiry runs on the UI thread, and a stopped or replaced one
// never runs, even when it was already handed over.
#include <gtest/gtest.h>

#include "common/fakes/FakeUiThread.h"
#include "tallyra/timesync/UiThreadTimer.h"

namespace tallyra::timesync {
namespace {

using std::chrono::milliseconds;

TEST(UiThreadTimer, ExpiryRunsOnTheUiThreadAndMayRestartTheTimer) {
  tallyra::fakes::FakeUiThread ui;
  UiThreadTimer timer(ui);
  int expiries = 0;
  std::function<void()> onExpiry = [&] {
    EXPECT_TRUE(ui.OnUiThread());
    if (++expiries == 1) timer.Start(milliseconds(1), onExpiry);  // as a retry does
  };
  timer.Start(milliseconds(1), onExpiry);
  EXPECT_TRUE(ui.PumpUntil([&] { return expiries == 2; }));
}

TEST(UiThreadTimer, StoppedOrReplacedExpiryDoesNotRun) {
  tallyra::fakes::FakeUiThread ui;
  UiThreadTimer timer(ui);
  int first = 0, second = 0;
  timer.Start(milliseconds(1), [&] { ++first; });
  std::this_thread::sleep_for(milliseconds(50));  // handed over, not yet run
  timer.Start(milliseconds(20), [&] { ++second; });
  EXPECT_TRUE(ui.PumpUntil([&] { return second == 1; }));
  EXPECT_EQ(first, 0);

  timer.Start(milliseconds(1), [&] { ++first; });
  std::this_thread::sleep_for(milliseconds(50));
  timer.Stop();
  ui.PumpUntil([] { return false; }, milliseconds(50));
  EXPECT_EQ(first, 0);
}

}  // namespace
}  // namespace tallyra::timesync
