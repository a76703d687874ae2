/*
 * Runs one SNTP exchange as a small state machine. Start opens the socket and enters Connecting;
 * OnConnected sends a cookie-stamped request, arms the timer and enters AwaitingReply. The first
 * datagram, a second timeout or a socket error ends the exchange through End, which stops the
 * timer, closes the socket and returns to Idle. The first timeout earns one resend with a fresh
 * cookie. A datagram must pass the sender, packet and round-trip checks before the clock is set by
 * ((T2 - T1) + (T3 - T4)) / 2.
 */
#include "tallyra/timesync/ClockSyncSession.h"

#include <cmath>
#include <cstdio>

#include "tallyra/timesync/SntpPacket.h"

namespace tallyra::timesync {
namespace {

// The PC's UTC clock may step in ticks of up to 16 ms, so T4 - T1 can read
// a little shorter than the server's hold time on a fast link.
constexpr double kClockGranularitySeconds = 0.020;
// A reply whose round trip reaches the reply timeout would not have been waited for; 5000 ms gives
// 5.0 seconds.
constexpr double kMaxRoundTripSeconds = std::chrono::duration<double>(kReplyTimeout).count();

// These texts follow the invalid-reply prefix in Evaluate; KissOfDeath is logged separately with
// its code, and None never gets here.
std::string_view FaultText(ReplyFault fault) {
  switch (fault) {
    case ReplyFault::TooShort:
      return "应答不足48字节";
    case ReplyFault::WrongOriginate:
      return "原始时间戳与请求不符";
    case ReplyFault::NotServerMode:
      return "不是服务器模式";
    case ReplyFault::BadVersion:
      return "版本号不是3或4";
    case ReplyFault::Unsynchronised:
      return "服务器时钟未同步";
    case ReplyFault::BadStratum:
      return "层级超出1到15";
    case ReplyFault::ZeroTransmit:
      return "发送时间戳为零";
    case ReplyFault::KissOfDeath:
    case ReplyFault::None:
      break;
  }
  return "";
}

// %.2f turns small negatives such as -0.001 into "-0.00"; the sign is dropped so that no
// difference reads as zero.
std::string TwoDecimals(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  std::string result = text;
  if (result == "-0.00") result = "0.00";
  return result;
}

}  // namespace

ClockSyncSession::ClockSyncSession(SyncPorts ports, std::uint16_t serverPort)
    : ports_(std::move(ports)), serverPort_(serverPort) {}

// Stopping the timer and closing the socket here keeps their callbacks from reaching a destroyed
// session.
ClockSyncSession::~ClockSyncSession() {
  if (Busy()) End();
}

// State is cleared from any earlier exchange, and Connecting is set before Open so that
// OnConnected, whenever it arrives, is accepted.
void ClockSyncSession::Start(const std::string& server) {
  if (Busy()) End();
  server_ = server;
  serverAddress_.clear();
  retried_ = false;
  ports_.log.Add("连接" + server + "时间服务器...");
  state_ = State::Connecting;
  ports_.socket.Open(server, serverPort_, *this);
}

// A late connect after the session ended is ignored. If the send fails, SendRequest has already
// ended the session through OnSocketError, so the state stays Idle.
void ClockSyncSession::OnConnected(const std::string& address) {
  if (state_ != State::Connecting) return;
  serverAddress_ = address;
  ports_.log.Add(address + "已连接");
  ports_.log.Add("发送同步请求...");
  if (SendRequest()) state_ = State::AwaitingReply;
}

bool ClockSyncSession::SendRequest() {
  // Zero is redrawn, so a reply whose originate timestamp is all zero can never match the cookie.
  do cookie_ = ports_.random();
  while (cookie_ == 0);
  const auto request = BuildRequest(cookie_);
  // T1 comes from the local clock and is not carried in the request, whose transmit field holds
  // the cookie instead.
  sentAt_ = NtpNow();
  if (int error = ports_.socket.Send(request); error != 0) {
    OnSocketError(error);
    return false;
  }
  // Start replaces any pending expiry, so a resend rearms the full timeout.
  ports_.timer.Start(kReplyTimeout, [this] { OnTimeout(); });
  return true;
}

// On the first timeout the request is resent with a new cookie, so a late reply to the first
// request fails the originate check. The second timeout gives up.
void ClockSyncSession::OnTimeout() {
  if (state_ != State::AwaitingReply) return;
  if (!retried_) {
    retried_ = true;
    SendRequest();
    return;
  }
  ports_.log.Add("时间服务器" + server_ + "无应答");
  End();
}

// Only an exchange that is under way is reported; an error arriving after End is dropped.
void ClockSyncSession::OnSocketError(int code) {
  if (!Busy()) return;
  ports_.log.Add(server_ + "连接失败,代码: " + std::to_string(code));
  End();
}

// Any datagram ends the exchange, whether Evaluate accepted it or not; the session never waits for
// a second reply.
void ClockSyncSession::OnDatagram(std::span<const std::uint8_t> data, const UdpEndpoint& from) {
  if (state_ != State::AwaitingReply) return;
  Evaluate(data, from);
  End();
}

void ClockSyncSession::Evaluate(std::span<const std::uint8_t> data, const UdpEndpoint& from) {
  const double arrivedAt = NtpNow();  // T4
  const std::string unusable = "时间服务器应答无效: ";
  // The socket is not connected, so the sender must equal both the resolved server address and the
  // server port.
  if (from != UdpEndpoint{serverAddress_, serverPort_}) {
    ports_.log.Add(unusable + "来自" + from.address + ":" + std::to_string(from.port));
    return;
  }
  const auto reply = ReadReply(data, cookie_);
  if (reply.fault == ReplyFault::KissOfDeath) {
    ports_.log.Add("时间服务器拒绝服务(KoD " + reply.kissCode + ")");
    return;
  }
  if (reply.fault != ReplyFault::None) {
    ports_.log.Add(unusable + std::string(FaultText(reply.fault)));
    return;
  }
  const double received = ToNtpSeconds(reply.receive);      // T2
  const double transmitted = ToNtpSeconds(reply.transmit);  // T3
  // Round trip = (T4 - T1) - (T3 - T2). Example: T1 = 100.000, T2 = 100.510, T3 = 100.520 and T4 =
  // 100.040 give 0.040 - 0.010 = 0.030 s.
  const double roundTrip = (arrivedAt - sentAt_) - (transmitted - received);
  // Round trips down to -20 ms pass, to allow for clock ticks. A reply that was held for a
  // negative time, or a round trip at or above the timeout, is rejected.
  if (transmitted < received || roundTrip < -kClockGranularitySeconds ||
      roundTrip >= kMaxRoundTripSeconds) {
    ports_.log.Add(unusable + "往返时间异常");
    return;
  }
  // With the example times, the offset is (0.510 + 0.480) / 2 = 0.495 s; a positive offset means
  // the server is ahead.
  SetClockBy(((received - sentAt_) + (transmitted - arrivedAt)) / 2);
}

void ClockSyncSession::SetClockBy(double offsetSeconds) {
  // The same day offset is added to the UTC time that is set and to the local time that is shown.
  const double offsetDays = offsetSeconds / 86400.0;
  const auto result = ports_.clockSetter.SetUtc(ports_.clock.UtcNow().AddDays(offsetDays));
  const auto serverTime = ports_.clock.Now().AddDays(offsetDays);
  ports_.log.Add("服务器时间 " + FormatDateTime(serverTime, ports_.regional.ShortDatePattern()) +
                 " " + FormatDateTime(serverTime, ports_.regional.LongTimePattern()));
  // The difference is logged as local minus server: an offset of 0.25 s prints as -0.25.
  ports_.log.Add("时间差 " + TwoDecimals(-offsetSeconds));
  switch (result.outcome) {
    case ClockSetOutcome::Set:
      ports_.log.Add("同步时间成功");
      break;
    case ClockSetOutcome::NotPermitted:
      ports_.log.Add("同步时间失败: 没有更改系统时间的权限");
      break;
    case ClockSetOutcome::Failed:
      ports_.log.Add("同步时间失败,代码: " + std::to_string(result.errorCode));
      break;
  }
}

// The timer is stopped before the socket is closed, so no expiry or event of this exchange reaches
// the session afterwards.
void ClockSyncSession::End() {
  ports_.timer.Stop();
  ports_.socket.Close();
  state_ = State::Idle;
}

// The local clock is passed through an NTP timestamp, so T1 and T4 get the same millisecond
// rounding and era handling as the server's T2 and T3.
double ClockSyncSession::NtpNow() const {
  return ToNtpSeconds(ToNtpTimestamp(ports_.clock.UtcNow()));
}

}  // namespace tallyra::timesync
