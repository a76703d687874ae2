#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

namespace tallyra::detector::win32 {

// Grows `buffer` to the size the system asks for until `read` fits; the
// table can grow between the calls, so a few rounds are allowed.
template <typename Read>
DWORD ReadSized(std::vector<std::uint64_t>& buffer, DWORD tooSmall, Read read) {
  DWORD result = tooSmall;
  for (int round = 0; round < 4 && result == tooSmall; ++round) {
    ULONG size = static_cast<ULONG>(buffer.size() * sizeof(std::uint64_t));
    result = read(buffer.empty() ? nullptr : buffer.data(), &size);
    if (result == tooSmall) buffer.resize(size / sizeof(std::uint64_t) + 1);
  }
  return result;
}

}  // namespace tallyra::detector::win32
