// The detector on the real bindings and the real UI-thread hand-off.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <functional>

#include "common/win32/Win32UiThread.h"
#include "tallyra/detector/NetworkDetector.h"
#include "tallyra/detector/TcpConnectionRow.h"
#include "tallyra/detector/win32/Win32IpHelper.h"
#include "tallyra/detector/win32/Win32NameResolver.h"
#include "tallyra/detector/win32/WinsockSession.h"
#include "tests/win32/detector/LoopbackListener.h"

namespace tallyra::detector {
namespace {

// Runs this thread's message loop until `done` holds or 10 s have passed.
bool PumpMessagesUntil(const std::function<bool()>& done) {
  // The 10 s limit turns a hang into a false result the caller can assert on.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    Sleep(1);
  }
  return true;
}

TEST(NetworkDetectorSmoke, SamplesTheRealTablesAndHandsEventsToTheUiThread) {
  win32::WinsockSession winsock;
  tallyra::win32::Win32UiThread ui;
  win32::Win32IpHelper ipHelper;
  win32::Win32NameResolver resolver;
  test::LoopbackListener listener;
  // A failed bind leaves no socket and no port to look for, so the test stops here.
  ASSERT_TRUE(listener.socket);

  // An alarm met at every cycle proves the hand-off reaches this thread.
  struct Hints : DetectorObserver {
    // Counts each met alarm and records which thread ran it.
    void AlarmMet() override {
      ++count;
      thread = GetCurrentThreadId();
    }
    int count = 0;
    DWORD thread = 0;
  } hints;
  NetworkDetector detector(NetworkDetectorPorts{ui, ipHelper, resolver, nullptr, hints});
  EXPECT_FALSE(detector.HostName().empty());
  EXPECT_FALSE(detector.IpAddress().empty());

  // A check that always answers true makes the armed alarm met on every sampling cycle.
  detector.SetAlarmCheck([](DetectorState&, const ArmedAlarm&, AlarmProgress&) { return true; });
  detector.ArmTrafficAlarm({});
  detector.SetTrafficSampling(true);
  detector.SetConnectionListing(true);
  detector.SetSamplingPeriod(20);
  detector.SetEnabled(true);

  const std::string port = FormatPort(listener.port);
  auto listening = [&] {
    for (const auto& row : detector.OpenConnections())
      if (row.localPort == port && row.state == "监听") return true;
    return false;
  };
  // Both must hold within the limit: the listener appears in the sampled table, and at least two
  // alarms have arrived.
  EXPECT_TRUE(PumpMessagesUntil([&] { return listening() && hints.count >= 2; }));
  // The observer ran on this thread, the one pumping messages.
  EXPECT_EQ(hints.thread, GetCurrentThreadId());
  // Disabled before the locals it uses are destroyed.
  detector.SetEnabled(false);
}

}  // namespace
}  // namespace tallyra::detector
