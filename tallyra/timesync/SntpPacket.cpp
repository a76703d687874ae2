/*
 * Builds the 48-byte client request and checks a reply in a fixed order: length, the echoed
 * cookie, mode, version, stratum (zero means kiss-of-death), leap indicator, then a nonzero
 * transmit timestamp. The first failed check sets the fault and returns at once. Timestamps are
 * copied only when every check passes.
 */
#include "tallyra/timesync/SntpPacket.h"

namespace tallyra::timesync {
namespace {

constexpr std::uint8_t kClientVersion4 = 0x23;  // leap 0, version 4, mode 3
constexpr int kServerMode = 4;
constexpr int kUnsynchronisedLeap = 3;
constexpr int kMaxStratum = 15;
constexpr std::size_t kReferenceIdAt = 12;
constexpr std::size_t kOriginateAt = 24;
constexpr std::size_t kReceiveAt = 32;
constexpr std::size_t kTransmitAt = 40;

std::uint64_t ReadCookie(std::span<const std::uint8_t> bytes) {
  std::uint64_t value = 0;
  // Bytes are read big-endian, in the same order BuildRequest writes them, so an echoed cookie
  // compares equal; eight bytes fit the 64 bits exactly.
  for (auto byte : bytes) value = value << 8 | byte;
  return value;
}

// Only bytes 0x21 to 0x7E are kept, which drops spaces and NULs; a code with none of them yields
// an empty string.
std::string PrintableCode(std::span<const std::uint8_t> bytes) {
  std::string code;
  for (auto byte : bytes)
    if (byte > 0x20 && byte < 0x7F) code += static_cast<char>(byte);
  return code;
}

}  // namespace

SntpRequest BuildRequest(std::uint64_t cookie) {
  // The request is value-initialised, so every byte except the first and the transmit timestamp
  // stays zero.
  SntpRequest request{};
  request[0] = kClientVersion4;
  for (std::size_t i = 0; i < 8; ++i)
    request[kTransmitAt + i] = static_cast<std::uint8_t>(cookie >> (56 - 8 * i));
  return request;
}

SntpReply ReadReply(std::span<const std::uint8_t> datagram, std::uint64_t cookie) {
  SntpReply reply;
  auto fail = [&reply](ReplyFault fault) {
    reply.fault = fault;
    return reply;
  };
  // A shorter datagram is refused before any byte is indexed; a longer one is accepted and its
  // tail is ignored.
  if (datagram.size() < kPacketSize) return fail(ReplyFault::TooShort);
  // Nothing else is believed before the reply proves it answers our request.
  if (ReadCookie(datagram.subspan(kOriginateAt, 8)) != cookie)
    return fail(ReplyFault::WrongOriginate);
  // The top two bits hold leap, the next three hold version and the low three hold mode: 0x24
  // gives leap 0, version 4 and mode 4.
  const int leap = datagram[0] >> 6;
  const int version = datagram[0] >> 3 & 7;
  const int mode = datagram[0] & 7;
  const int stratum = datagram[1];
  if (mode != kServerMode) return fail(ReplyFault::NotServerMode);
  if (version != 3 && version != 4) return fail(ReplyFault::BadVersion);
  // Stratum is checked before leap, so a stratum-0 reply is reported as a kiss-of-death whatever
  // its leap indicator.
  if (stratum == 0) {
    reply.kissCode = PrintableCode(datagram.subspan(kReferenceIdAt, 4));
    return fail(ReplyFault::KissOfDeath);
  }
  if (stratum > kMaxStratum) return fail(ReplyFault::BadStratum);
  if (leap == kUnsynchronisedLeap) return fail(ReplyFault::Unsynchronised);
  auto transmit = ReadNtpTimestamp(datagram.subspan<kTransmitAt, 8>());
  // Only an all-zero transmit timestamp is refused here; the receive timestamp is not checked.
  if (transmit == NtpTimestamp{}) return fail(ReplyFault::ZeroTransmit);
  reply.receive = ReadNtpTimestamp(datagram.subspan<kReceiveAt, 8>());
  reply.transmit = transmit;
  return reply;
}

}  // namespace tallyra::timesync
