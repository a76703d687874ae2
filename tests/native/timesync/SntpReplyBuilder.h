/*
 * Holds one reply as a byte vector, made in the member initializer with the header byte and
 * stratum of a good answer. The constructor then writes the cookie into the originate field and
 * sets default times. Each setter edits those bytes in place and returns the builder so calls can
 * be chained, and Bytes() returns the vector by value.
 */
#pragma once
// Builds server replies for tests: a good version 4 server answer at
// stratum 2 unless told otherwise.

#include <cstdint>
#include <vector>

#include "tallyra/timesync/NtpTimestamp.h"
#include "tallyra/timesync/SntpPacket.h"

namespace tallyra::timesync::test {

class SntpReplyBuilder {
 public:
  // The cookie goes into bytes 24–31, most significant byte first: i = 0 takes bits 56–63.
  explicit SntpReplyBuilder(std::uint64_t originate) {
    for (std::size_t i = 0; i < 8; ++i)
      bytes_[24 + i] = static_cast<std::uint8_t>(originate >> (56 - 8 * i));
    // The defaults are 2024-01-01 for the receive time and one fraction step later for the
    // transmit time, so the transmit time is non-zero and not before the receive time.
    Times({3'913'056'000u, 0}, {3'913'056'000u, 1});
  }
  // Byte 0 packs leap in bits 6–7, version in bits 3–5 and mode in bits 0–2; the shift and mask
  // pairs follow that layout.
  SntpReplyBuilder& Leap(int leap) { return Field(6, 3, leap); }
  SntpReplyBuilder& Version(int version) { return Field(3, 7, version); }
  SntpReplyBuilder& Mode(int mode) { return Field(0, 7, mode); }
  SntpReplyBuilder& Stratum(int stratum) {
    bytes_[1] = static_cast<std::uint8_t>(stratum);
    return *this;
  }
  SntpReplyBuilder& Times(NtpTimestamp receive, NtpTimestamp transmit) {
    WriteNtpTimestamp(receive, std::span<std::uint8_t, 8>(bytes_.data() + 32, 8));
    WriteNtpTimestamp(transmit, std::span<std::uint8_t, 8>(bytes_.data() + 40, 8));
    return *this;
  }
  std::vector<std::uint8_t> Bytes() const { return bytes_; }

 private:
  // The field's bits are cleared, then the masked value is ORed in; for example, Mode(3) on 0x24
  // gives (0x24 & ~0x07) | 0x03 = 0x23.
  SntpReplyBuilder& Field(int shift, int mask, int value) {
    bytes_[0] = static_cast<std::uint8_t>((bytes_[0] & ~(mask << shift)) | (value & mask) << shift);
    return *this;
  }
  std::vector<std::uint8_t> bytes_ = [] {
    std::vector<std::uint8_t> b(kPacketSize);
    b[0] = 0x24;  // leap 0, version 4, mode 4
    // Stratum 2 is a synchronised server, and neither 0 (a kiss) nor 16, both of which ReadReply
    // rejects.
    b[1] = 2;
    return b;
  }();
};

}  // namespace tallyra::timesync::test
