// libFuzzer target: the first 8 bytes are the cookie, the rest a datagram
// from the time server. Reading must never crash; a reply without a fault
// must have echoed the cookie, be a version 3 or 4 server answer at stratum
// 1 to 15 without leap indicator 3, and carry a transmit timestamp.
#include <cstdint>
#include <span>

#include "fuzz/Require.h"
#include "tallyra/timesync/SntpPacket.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 8) return 0;
  std::uint64_t cookie = 0;
  for (std::size_t i = 0; i < 8; ++i) cookie = cookie << 8 | data[i];
  std::span<const std::uint8_t> datagram(data + 8, size - 8);
  const auto reply = tallyra::timesync::ReadReply(datagram, cookie);
  using tallyra::timesync::ReplyFault;
  if (reply.fault == ReplyFault::KissOfDeath) {
    for (char c : reply.kissCode) Require(c > 0x20 && c < 0x7F, "the code is printable");
  }
  if (reply.fault != ReplyFault::None) return 0;
  Require(datagram.size() >= 48, "a used reply has 48 bytes");
  std::uint64_t originate = 0;
  for (std::size_t i = 24; i < 32; ++i) originate = originate << 8 | datagram[i];
  Require(originate == cookie, "a used reply echoes the cookie");
  const int version = datagram[0] >> 3 & 7;
  Require((datagram[0] & 7) == 4 && (version == 3 || version == 4), "a server answer");
  Require(datagram[1] >= 1 && datagram[1] <= 15, "stratum 1 to 15");
  Require(datagram[0] >> 6 != 3, "not unsynchronised");
  Require(!(reply.transmit == tallyra::timesync::NtpTimestamp{}), "a transmit timestamp");
  return 0;
}
