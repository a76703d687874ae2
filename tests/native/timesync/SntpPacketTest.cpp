/*
 * Checks the SNTP request built from a 64-bit cookie and the checks ReadReply applies to a
 * server's answer. Each rejected answer comes back as a ReplyFault, and good ones carry the
 * server's receive and transmit times. Replies are made with SntpReplyBuilder, changing one field
 * at a time from a good answer.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tallyra/timesync/SntpPacket.h"
#include "tests/native/timesync/SntpReplyBuilder.h"

namespace tallyra::timesync {
namespace {

// Every byte of the cookie differs, so a swapped or shifted byte in the packet shows up.
constexpr std::uint64_t kCookie = 0x0123456789ABCDEFull;

TEST(SntpPacket, RequestIsAVersion4ClientRequestCarryingTheCookie) {
  const auto request = BuildRequest(kCookie);
  // 0x23 is leap 0, version 4, mode 3 (client), in bits 6–7, 3–5 and 0–2.
  EXPECT_EQ(request[0], 0x23);
  for (std::size_t i = 1; i < 40; ++i) EXPECT_EQ(request[i], 0) << i;
  // The cookie is sent as the transmit timestamp, in bytes 40–47, most significant byte first; a
  // server returns it as the originate timestamp.
  const std::vector<std::uint8_t> transmit(request.begin() + 40, request.end());
  EXPECT_EQ(transmit, (std::vector<std::uint8_t>{0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}));
}

TEST(SntpPacket, AGoodReplyGivesTheServerTimes) {
  auto bytes = test::SntpReplyBuilder(kCookie).Times({100, 7}, {101, 9}).Bytes();
  bytes.resize(68);  // an authenticator after the header is allowed
  const auto reply = ReadReply(bytes, kCookie);
  EXPECT_EQ(reply.fault, ReplyFault::None);
  EXPECT_EQ(reply.receive, (NtpTimestamp{100, 7}));
  EXPECT_EQ(reply.transmit, (NtpTimestamp{101, 9}));
  // Version 3 servers are answered as well.
  EXPECT_EQ(ReadReply(test::SntpReplyBuilder(kCookie).Version(3).Bytes(), kCookie).fault,
            ReplyFault::None);
}

// Each case starts from the builder's good reply and breaks one thing; a zero originate counts as
// a wrong cookie because kCookie is not zero.
TEST(SntpPacket, UnusableRepliesAreTold) {
  using Builder = test::SntpReplyBuilder;
  struct Case {
    const char* name;
    std::function<std::vector<std::uint8_t>()> make;
    ReplyFault fault;
  };
  const Case cases[] = {
      {"empty", [] { return std::vector<std::uint8_t>{}; }, ReplyFault::TooShort},
      {"47 bytes",
       [] {
         auto b = Builder(kCookie).Bytes();
         b.pop_back();
         return b;
       },
       ReplyFault::TooShort},
      {"other cookie", [] { return Builder(kCookie + 1).Bytes(); }, ReplyFault::WrongOriginate},
      {"zero originate", [] { return Builder(0).Bytes(); }, ReplyFault::WrongOriginate},
      {"mode 3", [] { return Builder(kCookie).Mode(3).Bytes(); }, ReplyFault::NotServerMode},
      {"mode 5", [] { return Builder(kCookie).Mode(5).Bytes(); }, ReplyFault::NotServerMode},
      {"version 2", [] { return Builder(kCookie).Version(2).Bytes(); }, ReplyFault::BadVersion},
      {"version 5", [] { return Builder(kCookie).Version(5).Bytes(); }, ReplyFault::BadVersion},
      {"leap 3", [] { return Builder(kCookie).Leap(3).Bytes(); }, ReplyFault::Unsynchronised},
      {"stratum 0", [] { return Builder(kCookie).Stratum(0).Bytes(); }, ReplyFault::KissOfDeath},
      {"stratum 16", [] { return Builder(kCookie).Stratum(16).Bytes(); }, ReplyFault::BadStratum},
      {"zero transmit",
       [] {
         return Builder(kCookie).Times({100, 0}, {0, 0}).Bytes();
       },
       ReplyFault::ZeroTransmit},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadReply(c.make(), kCookie).fault, c.fault) << c.name;
  }
}

TEST(SntpPacket, KissOfDeathKeepsOnlyPrintableCodeLetters) {
  // Leap 3 is set as well, and the fault is still KissOfDeath, so a stratum of 0 is reported ahead
  // of an unsynchronised clock.
  auto bytes = test::SntpReplyBuilder(kCookie).Leap(3).Stratum(0).Bytes();
  // Bytes 12–15 hold the kiss code; the newline is dropped and the printable letters keep their
  // order.
  bytes[12] = 'R', bytes[13] = '\n', bytes[14] = 'T', bytes[15] = 'E';
  const auto reply = ReadReply(bytes, kCookie);
  EXPECT_EQ(reply.fault, ReplyFault::KissOfDeath);
  EXPECT_EQ(reply.kissCode, "RTE");
}

}  // namespace
}  // namespace tallyra::timesync
