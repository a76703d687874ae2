// The exchange through the real Winsock socket and timer against our own
// SNTP server on loopback; the clock is a fake, so nothing changes the
// machine's time.
#include <winsock2.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "common/fakes/FakeClock.h"
#include "common/fakes/FakeUiThread.h"
#include "common/win32/Win32Clock.h"
#include "tallyra/timesync/ClockSyncSession.h"
#include "tallyra/timesync/UiThreadTimer.h"
#include "tallyra/timesync/fakes/FakeSyncPorts.h"
#include "tallyra/timesync/win32/Win32UdpSocket.h"
#include "tests/win32/timesync/LoggedOffset.h"
#include "tests/win32/timesync/LoopbackSntpServer.h"

namespace tallyra::timesync {
namespace {

using test::ServerManner;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Declared first among the fixture's members, so WSAStartup runs before the socket is built and
// WSACleanup runs after it is destroyed.
struct Winsock {
  Winsock() {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
  }
  ~Winsock() { WSACleanup(); }
};

class LoopbackExchange : public ::testing::Test {
 protected:
  // Runs one exchange against `server` and returns the lines after the
  // three opening ones.
  std::vector<std::string> Exchange(const test::LoopbackSntpServer& server) {
    // The fakes are shared across calls, so they are emptied first; in a loop each case then sees
    // only its own lines and calls.
    log.lines.clear();
    clockSetter.calls.clear();
    ClockSyncSession session(
        {socket, clockSetter, timer, clock, regional, log, [this] { return random(); }},
        server.Port());
    session.Start("127.0.0.1");
    // The socket and the timer do their work on the fake UI thread, so it is pumped until the
    // session is no longer busy, for at most 20 seconds.
    EXPECT_TRUE(uiThread.PumpUntil([&] { return !session.Busy(); }, std::chrono::seconds(20)));
    // At most three, so a shorter log does not reach past its end; ElementsAre then reports the
    // mismatch.
    const auto opening = std::min<std::size_t>(log.lines.size(), 3);
    EXPECT_THAT(std::vector(log.lines.begin(), log.lines.begin() + opening),
                ElementsAre("连接127.0.0.1时间服务器...", "127.0.0.1已连接", "发送同步请求..."));
    return {log.lines.begin() + opening, log.lines.end()};
  }

  Winsock winsock;
  tallyra::fakes::FakeUiThread uiThread;
  win32::Win32UdpSocket socket{uiThread};
  UiThreadTimer timer{uiThread};
  tallyra::win32::Win32Clock clock;
  tallyra::fakes::FakeRegionalSettings regional;
  fakes::FakeClockSetter clockSetter;
  fakes::RecordingSyncLog log;
  std::mt19937_64 random{std::random_device{}()};
};

TEST_F(LoopbackExchange, ServerTimeReachesTheClockPort) {
  // A server whose time is set to -2.5 must show up as an offset of 2.5 in the log and as a clock
  // set 2.5 seconds earlier.
  test::LoopbackSntpServer server(ServerManner::Correct, -2.5);
  const auto lines = Exchange(server);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_THAT(lines[0], ::testing::StartsWith("服务器时间 "));
  EXPECT_NEAR(test::LoggedOffset(lines[1]), 2.5, test::kLoadedOffsetTolerance) << lines[1];
  EXPECT_EQ(lines[2], "同步时间成功");
  ASSERT_EQ(clockSetter.calls.size(), 1u);
  // Clock values count days, so 2.5 seconds is 2.5 / 86400 and the tolerance of 0.1 / 86400 is a
  // tenth of a second.
  const double expected = clock.UtcNow().Value() - 2.5 / 86400;
  EXPECT_NEAR(clockSetter.calls[0].Value(), expected, 0.1 / 86400);
}

TEST_F(LoopbackExchange, UnusableAnswersLeaveOneLineAndTheClockAlone) {
  struct Case {
    ServerManner manner;
    std::string line;
  };
  const Case cases[] = {
      {ServerManner::FromOtherPort, "时间服务器应答无效: 来自127.0.0.1:"},
      {ServerManner::WrongOriginate, "时间服务器应答无效: 原始时间戳与请求不符"},
      {ServerManner::KissOfDeath, "时间服务器拒绝服务(KoD RATE)"},
      {ServerManner::Leap3, "时间服务器应答无效: 服务器时钟未同步"},
      {ServerManner::Mode3, "时间服务器应答无效: 不是服务器模式"},
      {ServerManner::Short47, "时间服务器应答无效: 应答不足48字节"},
      {ServerManner::ZeroTransmit, "时间服务器应答无效: 发送时间戳为零"},
      // The late answer to the first request arrives while the retry waits.
      {ServerManner::Late, "时间服务器应答无效: 原始时间戳与请求不符"},
      {ServerManner::Never, "时间服务器127.0.0.1无应答"},
  };
  // Each case gets a new server on the same fixture; Exchange clears the log and the setter's
  // calls between cases.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    test::LoopbackSntpServer server(c.manner);
    const auto lines = Exchange(server);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], ::testing::StartsWith(c.line));
    // No unusable answer may set the clock.
    EXPECT_THAT(clockSetter.calls, IsEmpty());
  }
}

TEST_F(LoopbackExchange, UnknownHostEndsWithTheSocketError) {
  log.lines.clear();
  // No port is given here, so the session's default one is used.
  ClockSyncSession session(
      {socket, clockSetter, timer, clock, regional, log, [this] { return random(); }});
  session.Start("no-such-host.invalid");
  ASSERT_TRUE(uiThread.PumpUntil([&] { return !session.Busy(); }, std::chrono::seconds(20)));
  // The opening connect line and the error line, with nothing after them.
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_THAT(log.lines[1], ::testing::StartsWith("no-such-host.invalid连接失败,代码: "));
}

}  // namespace
}  // namespace tallyra::timesync
