#pragma once
// The SNTP client request and the checks a reply must pass before its
// timestamps are believed (RFC 4330, section 5).

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "tallyra/timesync/NtpTimestamp.h"

namespace tallyra::timesync {

inline constexpr std::size_t kPacketSize = 48;
using SntpRequest = std::array<std::uint8_t, kPacketSize>;

// A version 4 client request (first byte 0x23) carrying `cookie` as its
// transmit timestamp; the server echoes it as the reply's originate timestamp.
SntpRequest BuildRequest(std::uint64_t cookie);

enum class ReplyFault {
  None,
  TooShort,
  WrongOriginate,
  NotServerMode,
  BadVersion,
  Unsynchronised,  // leap indicator 3
  KissOfDeath,     // stratum 0
  BadStratum,      // above 15
  ZeroTransmit,
};

struct SntpReply {
  ReplyFault fault = ReplyFault::None;
  NtpTimestamp receive;   // T2, when the server got the request
  NtpTimestamp transmit;  // T3, when the server sent the reply
  // A kiss-of-death's code (reference identifier), printable ASCII only.
  std::string kissCode;
};

// Checks the reply to the request that carried `cookie`; the times are
// filled only when there is no fault.
SntpReply ReadReply(std::span<const std::uint8_t> datagram, std::uint64_t cookie);

}  // namespace tallyra::timesync
