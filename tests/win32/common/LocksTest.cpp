#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "common/win32/ModulePath.h"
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

// The other process of the test below is this program again, started with
// kHoldLockFlag followed by the base name of two events to talk through.
constexpr char kHoldLockFlag[] = "--hold-lock=";
constexpr char kLockName[] = "C:\\Tallyra\\TwoProcesses.ini";

int HoldLockUntilTold(const std::string& events) {
  HANDLE heldEvent = OpenEventA(EVENT_MODIFY_STATE, FALSE, (events + ".held").c_str());
  HANDLE releaseEvent = OpenEventA(SYNCHRONIZE, FALSE, (events + ".release").c_str());
  if (!heldEvent || !releaseEvent) return 2;
  auto lock = Win32Locks().Acquire(kLockName);
  if (!lock) return 3;
  SetEvent(heldEvent);
  WaitForSingleObject(releaseEvent, INFINITE);
  // Ends without releasing: the lock is abandoned with the process.
  lock.release();
  ExitProcess(0);
}

TEST(Win32Locks, ExcludeAnotherProcessAndSurviveItsEnd) {
  std::string events = "TallyraLockTest." + std::to_string(GetCurrentProcessId());
  HANDLE held = CreateEventA(nullptr, TRUE, FALSE, (events + ".held").c_str());
  HANDLE release = CreateEventA(nullptr, TRUE, FALSE, (events + ".release").c_str());
  ASSERT_TRUE(held && release);

  const std::wstring self = tallyra::win32::ModulePath();
  const std::string arguments = std::string(" ") + kHoldLockFlag + events;
  std::wstring command = L"\"" + self + L"\"" + std::wstring(arguments.begin(), arguments.end());
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION child{};
  BOOL started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                nullptr, &startup, &child);
  ASSERT_TRUE(started);
  HANDLE waits[] = {held, child.hProcess};
  ASSERT_EQ(WaitForMultipleObjects(2, waits, FALSE, INFINITE), WAIT_OBJECT_0);

  std::atomic<bool> acquired{false};
  std::unique_ptr<CrossProcessLock> ours;
  std::jthread taker([&] {
    ours = Win32Locks().Acquire(kLockName);
    acquired = true;
  });
  Sleep(200);  // time for a broken lock to let the taker through
  EXPECT_FALSE(acquired);
  SetEvent(release);
  taker.join();
  EXPECT_TRUE(acquired);
  EXPECT_NE(ours, nullptr);

  WaitForSingleObject(child.hProcess, INFINITE);
  CloseHandle(child.hThread);
  CloseHandle(child.hProcess);
  CloseHandle(held);
  CloseHandle(release);
}

}  // namespace
}  // namespace tallyra::win32

// The test program, or with kHoldLockFlag the lock-holding other process.
int main(int argc, char** argv) {
  using namespace tallyra::win32;
  const std::string_view flag = kHoldLockFlag;
  if (argc == 2 && std::string_view(argv[1]).starts_with(flag))
    return HoldLockUntilTold(std::string(argv[1] + flag.size()));
  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
