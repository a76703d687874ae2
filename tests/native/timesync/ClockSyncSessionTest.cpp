// The exchange's order of effects, played through recording fakes: the
// clock is set only for a reply that passes every check.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/fakes/FakeClock.h"
#include "tallyra/timesync/ClockSyncSession.h"
#include "tallyra/timesync/fakes/FakeSyncPorts.h"
#include "tests/native/timesync/SntpReplyBuilder.h"

namespace tallyra::timesync {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Value() counts days, so a shift of s seconds is s / 86400 in that unit; 2.5 s is about
// 0.0000289.
constexpr double kSecondsPerDay = 86400.0;
// Good replies come from here; the invalid-answer cases change the host or port to get a reply
// rejected as coming from elsewhere.
const UdpEndpoint kServer{"192.0.2.7", kNtpPort};

class ClockSyncSessionTest : public ::testing::Test {
 public:
  // Starts and connects; the log then holds the three opening lines.
  void StartAndConnect() {
    session.Start("time.example");
    // The fake socket only connects when the test plays the connect event; the first request is
    // sent then, not by Start.
    socket.events->OnConnected(kServer.address);
  }

  // The cookie of request `index`, by default the latest.
  std::uint64_t SentCookie(std::size_t index = SIZE_MAX) const {
    // SIZE_MAX stands for "the latest", so the cookie of a retry is read after a timeout.
    const auto& request = index == SIZE_MAX ? socket.sent.back() : socket.sent.at(index);
    std::uint64_t cookie = 0;
    // The cookie is read back from the transmit timestamp, bytes 40–47, most significant byte
    // first.
    for (std::size_t i = 40; i < 48; ++i) cookie = cookie << 8 | request[i];
    return cookie;
  }

  // The server's times for a request just sent: `serverAhead` seconds off
  // the PC clock, `oneWay` seconds on the wire each way, no hold time.
  test::SntpReplyBuilder ReplyAfter(double serverAhead, double oneWay) {
    // Passing now through an NTP timestamp gives the same precision the session sees on the wire.
    const double sent = ToNtpSeconds(ToNtpTimestamp(pcClock.UtcNow()));
    auto at = [](double seconds) { return ToNtpTimestamp(UtcFromNtpSeconds(seconds)); };
    // Receive and transmit are the same instant, so the server holds the request for no time;
    // theta = ((oneWay + ahead) + (oneWay + ahead − 2·oneWay)) / 2 = ahead.
    const auto received = at(sent + oneWay + serverAhead);
    // The PC clock moves forward by the whole round trip before delivery; with oneWay 0.1 the step
    // is 200 ms.
    pcClock.AdvanceMs(static_cast<std::uint32_t>(2 * oneWay * 1000));
    return std::move(test::SntpReplyBuilder(SentCookie()).Times(received, received));
  }

  void Deliver(const std::vector<std::uint8_t>& bytes, const UdpEndpoint& from = kServer) {
    socket.events->OnDatagram(bytes, from);
  }

  std::vector<std::string> LinesAfterOpening() const {
    // The three opening lines are dropped, or the whole log when it holds fewer.
    return {log.lines.begin() + std::min<std::size_t>(3, log.lines.size()), log.lines.end()};
  }

  // With the server 2.5 s behind and 0.1 s on the wire, the first test expects the server's time
  // to be logged as 10:20:27.
  tallyra::fakes::FakeClock pcClock{*LocalDateTime::FromFields({2024, 5, 6, 10, 20, 30, 0})};
  tallyra::fakes::FakeRegionalSettings regional;
  fakes::FakeUdpSocket socket;
  fakes::FakeClockSetter clockSetter;
  fakes::FakeSyncTimer timer;
  fakes::RecordingSyncLog log;
  // Each request takes the next value, so a retry carries a different cookie from the request
  // before it.
  std::uint64_t nextRandom = 0x1111;
  ClockSyncSession session{
      {socket, clockSetter, timer, pcClock, regional, log, [this] { return nextRandom++; }}};
};

TEST_F(ClockSyncSessionTest, PcClockAheadIsSetBackByTheOffset) {
  StartAndConnect();
  EXPECT_EQ(socket.host, "time.example");
  EXPECT_EQ(socket.port, kNtpPort);
  ASSERT_EQ(socket.sent.size(), 1u);
  // 0x23 is a version 4 client request.
  EXPECT_EQ(socket.sent[0][0], 0x23);
  EXPECT_EQ(timer.delay, kReplyTimeout);

  // The server is 2.5 s behind, with 0.1 s on the wire each way.
  Deliver(ReplyAfter(-2.5, 0.1).Bytes());

  ASSERT_EQ(clockSetter.calls.size(), 1u);
  EXPECT_NEAR(clockSetter.calls[0].Value(), pcClock.UtcNow().Value() - 2.5 / kSecondsPerDay,
              0.001 / kSecondsPerDay);
  // The logged difference is the PC's time minus the server's, so a PC ahead by 2.5 s shows a
  // positive 2.50.
  EXPECT_THAT(log.lines,
              ElementsAre("连接time.example时间服务器...", "192.0.2.7已连接", "发送同步请求...",
                          "服务器时间 2024/5/6 10:20:27", "时间差 2.50", "同步时间成功"));
  // A finished exchange closes the socket and leaves no timeout pending.
  EXPECT_FALSE(session.Busy());
  EXPECT_FALSE(socket.open);
  EXPECT_FALSE(timer.pending);
}

TEST_F(ClockSyncSessionTest, AsymmetricHoldTimeAndRoundTripUseAllFourTimestamps) {
  StartAndConnect();
  // Server 1.25 s behind; request 0.3 s on the wire, 0.2 s held, reply 0.1 s.
  const double sent = ToNtpSeconds(ToNtpTimestamp(pcClock.UtcNow()));
  auto at = [](double seconds) { return ToNtpTimestamp(UtcFromNtpSeconds(seconds)); };
  auto reply = test::SntpReplyBuilder(SentCookie())
                   .Times(at(sent + 0.3 - 1.25), at(sent + 0.5 - 1.25))
                   .Bytes();
  // 0.6 s is the 0.3 s out plus the 0.2 s held plus the 0.1 s back.
  pcClock.AdvanceMs(600);
  Deliver(reply);
  // theta = ((0.3 - 1.25) + (0.5 - 1.25 - 0.6)) / 2 = -1.15
  EXPECT_EQ(log.lines.at(4), "时间差 1.15");
  ASSERT_EQ(clockSetter.calls.size(), 1u);
}

TEST_F(ClockSyncSessionTest, UnusableAnswersLeaveOneLineAndTheClockAlone) {
  struct Case {
    const char* name;
    std::function<std::vector<std::uint8_t>(ClockSyncSessionTest&)> reply;
    UdpEndpoint from;
    std::string line;
  };
  // A synchronised server with no offset and 10 ms each way; each case changes one thing from it.
  auto good = [](ClockSyncSessionTest& t) { return t.ReplyAfter(0, 0.01); };
  const Case cases[] = {
      {"other port",
       [=](auto& t) { return good(t).Bytes(); },
       {kServer.address, 1123},
       "时间服务器应答无效: 来自192.0.2.7:1123"},
      {"other host",
       [=](auto& t) { return good(t).Bytes(); },
       {"192.0.2.99", kNtpPort},
       "时间服务器应答无效: 来自192.0.2.99:123"},
      {"47 bytes",
       [=](auto& t) {
         auto b = good(t).Bytes();
         b.pop_back();
         return b;
       },
       kServer, "时间服务器应答无效: 应答不足48字节"},
      {"wrong originate",
       [](auto& t) { return test::SntpReplyBuilder(t.SentCookie() ^ 1).Bytes(); }, kServer,
       "时间服务器应答无效: 原始时间戳与请求不符"},
      {"mode 3", [=](auto& t) { return good(t).Mode(3).Bytes(); }, kServer,
       "时间服务器应答无效: 不是服务器模式"},
      {"leap 3", [=](auto& t) { return good(t).Leap(3).Bytes(); }, kServer,
       "时间服务器应答无效: 服务器时钟未同步"},
      {"stratum 0", [=](auto& t) { return good(t).Stratum(0).Bytes(); }, kServer,
       "时间服务器拒绝服务(KoD )"},
      {"zero transmit",
       [=](auto& t) {
         // The receive time is non-zero and the transmit time is all zeros.
         return good(t).Times({3'913'056'000u, 0}, {0, 0}).Bytes();
       },
       kServer, "时间服务器应答无效: 发送时间戳为零"},
      {"transmitted before received",
       [](auto& t) {
         // The receive time is one second after the transmit time, which means a negative hold
         // time.
         return test::SntpReplyBuilder(t.SentCookie())
             .Times({3'913'056'001u, 0}, {3'913'056'000u, 0})
             .Bytes();
       },
       kServer, "时间服务器应答无效: 往返时间异常"},
      {"server held it longer than the round trip",
       [](auto& t) {
         const double sent = ToNtpSeconds(ToNtpTimestamp(t.pcClock.UtcNow()));
         auto held = ToNtpTimestamp(UtcFromNtpSeconds(sent + 1));
         t.pcClock.AdvanceMs(100);
         // The server holds the request for 1 s while the PC waits only 0.1 s, so the delay is 0.1
         // − 1 = −0.9 s.
         return test::SntpReplyBuilder(t.SentCookie()).Times({held.seconds - 1, 0}, held).Bytes();
       },
       kServer, "时间服务器应答无效: 往返时间异常"},
      {"answer after the round trip limit",
       [](auto& t) {
         auto reply = t.ReplyAfter(0, 0.01);
         // 5 s pass after the 20 ms round trip, so the measured round trip is about 5.02 s.
         t.pcClock.AdvanceMs(5000);
         return reply.Bytes();
       },
       kServer, "时间服务器应答无效: 往返时间异常"},
  };
  // The fixture is reused and only the log is cleared; sent requests pile up, and SentCookie reads
  // the latest one.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.lines.clear();
    StartAndConnect();
    Deliver(c.reply(*this), c.from);
    EXPECT_THAT(LinesAfterOpening(), ElementsAre(c.line));
    EXPECT_THAT(clockSetter.calls, IsEmpty());
    EXPECT_FALSE(session.Busy());
    EXPECT_FALSE(socket.open);
  }
}

TEST_F(ClockSyncSessionTest, SilenceGetsOneRetryWithAFreshCookieThenOneLine) {
  StartAndConnect();
  // The first timeout resends with a fresh cookie and logs nothing; the second gives up with one
  // line.
  timer.Expire();
  ASSERT_EQ(socket.sent.size(), 2u);
  EXPECT_NE(SentCookie(0), SentCookie(1));
  EXPECT_THAT(LinesAfterOpening(), IsEmpty());

  timer.Expire();
  EXPECT_THAT(LinesAfterOpening(), ElementsAre("时间服务器time.example无应答"));
  EXPECT_FALSE(session.Busy());
  EXPECT_FALSE(socket.open);
}

TEST_F(ClockSyncSessionTest, AnswerToTheRetryIsUsed) {
  StartAndConnect();
  timer.Expire();
  // The reply is built against the retry's cookie, which is the latest one sent.
  Deliver(ReplyAfter(1, 0.01).Bytes());
  EXPECT_EQ(clockSetter.calls.size(), 1u);
  EXPECT_EQ(log.lines.back(), "同步时间成功");
}

TEST_F(ClockSyncSessionTest, SecondStartAbandonsTheFirstExchange) {
  StartAndConnect();
  const auto firstCookie = SentCookie();
  // Starting again opens a new socket and drops the pending timeout.
  session.Start("other.example");
  EXPECT_EQ(socket.opens, 2);
  EXPECT_FALSE(timer.pending);  // the first exchange's timeout is gone
  socket.events->OnConnected(kServer.address);
  // The late answer to the first request does not count for the second.
  Deliver(test::SntpReplyBuilder(firstCookie).Bytes());
  EXPECT_EQ(log.lines.back(), "时间服务器应答无效: 原始时间戳与请求不符");
  EXPECT_THAT(clockSetter.calls, IsEmpty());
}

TEST_F(ClockSyncSessionTest, ClockThatCannotBeSetIsNeverReportedAsSuccess) {
  struct Case {
    ClockSetResult result;
    std::string line;
  };
  const Case cases[] = {
      {{ClockSetOutcome::NotPermitted, 1314}, "同步时间失败: 没有更改系统时间的权限"},
      {{ClockSetOutcome::Failed, 87}, "同步时间失败,代码: 87"},
  };
  for (const auto& c : cases) {
    log.lines.clear();
    // The setter's result decides the last line; the time difference is still logged before the
    // clock is set.
    clockSetter.result = c.result;
    StartAndConnect();
    Deliver(ReplyAfter(3, 0.01).Bytes());
    // The server is 3 s ahead, so PC minus server is −3.00.
    EXPECT_EQ(log.lines.at(4), "时间差 -3.00");
    EXPECT_THAT(log.lines.back(), c.line);
    EXPECT_THAT(log.lines, ::testing::Not(::testing::Contains("同步时间成功")));
  }
}

TEST_F(ClockSyncSessionTest, SocketFailuresEndTheExchangeWithTheirCode) {
  session.Start("no.such.host");
  // An error before the connect ends the exchange at once, naming the host and the code.
  socket.events->OnSocketError(11001);
  EXPECT_EQ(log.lines.back(), "no.such.host连接失败,代码: 11001");
  EXPECT_FALSE(session.Busy());

  // A failing send right after the connect also ends the exchange, and no timeout is left running
  // because no request went out.
  socket.sendError = 10051;
  StartAndConnect();
  EXPECT_EQ(log.lines.back(), "time.example连接失败,代码: 10051");
  EXPECT_FALSE(session.Busy());
  EXPECT_FALSE(timer.pending);
}

}  // namespace
}  // namespace tallyra::timesync
