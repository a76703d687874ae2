/*
 * Appends little-endian integers and doubles to a byte string, each wider value as its low half
 * and then its high half, and can overwrite a 32-bit value already written.
 */
#pragma once
// Little-endian values appended to a byte string.

#include <cstdint>
#include <cstring>
#include <string>

namespace tallyra::ledgerly {

inline void PutU8(std::string& out, unsigned value) { out.push_back(static_cast<char>(value)); }
inline void PutU16(std::string& out, unsigned value) {
  PutU8(out, value & 0xFF);
  PutU8(out, (value >> 8) & 0xFF);
}
inline void PutU32(std::string& out, std::uint32_t value) {
  PutU16(out, value & 0xFFFF);
  PutU16(out, value >> 16);
}
// The double's bit pattern goes out unchanged, as eight bytes.
inline void PutF64(std::string& out, double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  PutU32(out, static_cast<std::uint32_t>(bits));
  PutU32(out, static_cast<std::uint32_t>(bits >> 32));
}
// Overwrites the four bytes starting at `at`; an `at` past the string's end throws.
inline void SetU32(std::string& out, std::size_t at, std::uint32_t value) {
  std::string bytes;
  PutU32(bytes, value);
  out.replace(at, 4, bytes);
}

}  // namespace tallyra::ledgerly
