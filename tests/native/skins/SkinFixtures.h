#pragma once
// Small skin files and pictures for the skin tests.

#include <cstdint>
#include <string>

namespace tallyra::skins::testing {

// A valid 2 x 2, 24-bit bitmap file.
inline std::string TinyBitmap() {
  const auto le32 = [](std::uint32_t v) {
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
  };
  const std::string pixels(16, '\x40');
  std::string file = "BM" + le32(54 + 16) + le32(0) + le32(54);
  file += le32(40) + le32(2) + le32(2) + std::string("\x01\x00\x18\x00", 4) + le32(0) + le32(16) +
          le32(2835) + le32(2835) + le32(0) + le32(0);
  return file + pixels;
}

inline constexpr const char* kBlueSkin =
    "[Skin]\r\nName=蓝色\r\n[Window]\r\nBackground=#102030\r\nText=#FFFFFF\r\n";

}  // namespace tallyra::skins::testing
