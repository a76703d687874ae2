#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "common/win32/Win32FileSystem.h"

namespace tallyra::win32 {
namespace {

// Each thread takes the lock through its own mutex handle, so this shows
// the exclusion that separate processes get.
TEST(Win32Locks, ExcludeEachOtherUnderAnySpellingOfTheName) {
  const char* names[] = {"C:\\Tallyra\\Tallyra.ini", "c:/tallyra/TALLYRA.INI"};
  constexpr int kThreads = 4, kRounds = 200;
  int counter = 0;  // deliberately unsynchronised except by the lock
  std::atomic<int> inside{0}, overlaps{0};
  {
    std::vector<std::jthread> threads;
    for (int t = 0; t < kThreads; ++t)
      threads.emplace_back([&, t] {
        Win32Locks locks;
        for (int i = 0; i < kRounds; ++i) {
          auto lock = locks.Acquire(names[t % 2]);
          ASSERT_NE(lock, nullptr);
          if (inside.fetch_add(1) != 0) overlaps++;
          int seen = counter;
          SwitchToThread();
          counter = seen + 1;
          inside.fetch_sub(1);
        }
      });
  }
  EXPECT_EQ(overlaps.load(), 0);
  EXPECT_EQ(counter, kThreads * kRounds);
}

TEST(Win32Locks, DifferentResourcesDoNotBlockEachOther) {
  Win32Locks locks;
  auto first = locks.Acquire("C:\\Tallyra\\Tallyra.ini");
  std::unique_ptr<CrossProcessLock> other;
  std::jthread([&] { other = Win32Locks().Acquire("C:\\Tallyra\\Other.ini"); }).join();
  EXPECT_NE(other, nullptr);
}

TEST(Win32Locks, AnAbandonedLockCountsAsAcquired) {
  const char* name = "C:\\Tallyra\\Abandoned.ini";
  // The first thread ends still holding the lock.
  std::unique_ptr<CrossProcessLock> leftBehind;
  std::jthread([&] { leftBehind = Win32Locks().Acquire(name); }).join();
  ASSERT_NE(leftBehind, nullptr);
  std::unique_ptr<CrossProcessLock> taken;
  std::jthread([&] { taken = Win32Locks().Acquire(name); }).join();
  EXPECT_NE(taken, nullptr);
}

}  // namespace
}  // namespace tallyra::win32
