/*
 * Checks CheckBitmapFile on BMP files that Crafted builds byte by byte. Each case changes some
 * defaults of a 2 x 2, 24-bit file and names the verdict it expects: Usable, Unusable or TooLarge.
 * Because the header's claims are set apart from the bytes that really follow, the checker must
 * test those claims against the file: its length, the pixel offset, room for a palette or masks,
 * the compression used and the size limits.
 */
#include "tallyra/skins/BitmapCheck.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace tallyra::skins {
namespace {

// A bitmap file built from what its header claims; the pixels that follow
// are as many as `pixelBytes` says, whatever the header claims.
struct Crafted {
  std::int32_t width = 2;
  std::int32_t height = 2;
  std::uint16_t bitCount = 24;
  std::uint32_t compression = 0;
  std::uint16_t planes = 1;
  std::uint32_t infoSize = 40;
  std::uint32_t colorsUsed = 0;
  std::uint32_t imageBytes = 0;
  std::size_t tableBytes = 0;  // palette or masks between header and pixels
  // Rows are padded to 4 bytes: 2 pixels x 3 bytes = 6, padded to 8, times 2 rows = 16.
  std::size_t pixelBytes = 16;
  std::int64_t pixelsAtShift = 0;  // moves the pixel offset the file header states

  std::string Bytes() const {
    const auto le = [](std::uint32_t v, int size) {
      std::string out(static_cast<std::size_t>(size), '\0');
      for (int i = 0; i < size; ++i)
        out[static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
      return out;
    };
    // A 14-byte file header, then the info header, then the table. The default is 14 + 40 + 0 =
    // 54.
    const std::size_t pixelsAt = 14 + infoSize + tableBytes;
    std::string info;
    // The 12-byte OS/2 header holds width and height in 16 bits and has no compression or colour
    // fields.
    if (infoSize == 12) {
      info = le(12, 4) + le(static_cast<std::uint32_t>(width), 2) +
             le(static_cast<std::uint32_t>(height), 2) + le(planes, 2) + le(bitCount, 2);
    } else {
      info = le(infoSize, 4) + le(static_cast<std::uint32_t>(width), 4) +
             le(static_cast<std::uint32_t>(height), 4) + le(planes, 2) + le(bitCount, 2) +
             le(compression, 4) + le(imageBytes, 4) + le(2835, 4) + le(2835, 4) +
             le(colorsUsed, 4) + le(0, 4);
      // Pads a longer header, such as 124 or 44 bytes, with zeros past the 40 bytes written.
      info.resize(infoSize, '\0');
    }
    const std::size_t total = pixelsAt + pixelBytes;
    // The file header holds BM, the stated total size, four zero bytes and the pixel offset moved
    // by pixelsAtShift. The pixel bytes are all 0x40.
    return "BM" + le(static_cast<std::uint32_t>(total), 4) + le(0, 4) +
           le(static_cast<std::uint32_t>(static_cast<std::int64_t>(pixelsAt) + pixelsAtShift), 4) +
           info + std::string(tableBytes, '\0') + std::string(pixelBytes, '\x40');
  }
};

TEST(BitmapCheck, RefusesWhatCannotBeDrawnAndBoundsWhatCan) {
  // Copies the default file and applies one change to it.
  const auto with = [](auto change) {
    Crafted crafted;
    change(crafted);
    return crafted;
  };
  using V = BitmapVerdict;
  const struct {
    const char* name;
    Crafted bitmap;
    V expected;
  } cases[] = {
      {"2 x 2, 24 bits", Crafted{}, V::Usable},
      {"rows top down", with([](Crafted& c) { c.height = -2; }), V::Usable},
      {"the OS/2 header", with([](Crafted& c) { c.infoSize = 12; }), V::Usable},
      {"a version 5 header", with([](Crafted& c) { c.infoSize = 124; }), V::Usable},
      {"8 bits with its palette",
       with([](Crafted& c) { c.bitCount = 8, c.tableBytes = 1024, c.pixelBytes = 8; }), V::Usable},
      {"8 bits, two colours used", with([](Crafted& c) {
         // A table of two 4-byte entries, matching colorsUsed.
         c.bitCount = 8, c.colorsUsed = 2, c.tableBytes = 8, c.pixelBytes = 8;
       }),
       V::Usable},
      {"8 bits without room for its palette",
       with([](Crafted& c) { c.bitCount = 8, c.pixelBytes = 8; }), V::Unusable},
      {"more colours than 8 bits have", with([](Crafted& c) {
         // 300 entries is more than an 8-bit index can reach.
         c.bitCount = 8, c.colorsUsed = 300, c.tableBytes = 1200, c.pixelBytes = 8;
       }),
       V::Unusable},
      {"bit fields with their masks",
       with([](Crafted& c) { c.bitCount = 32, c.compression = 3, c.tableBytes = 12; }), V::Usable},
      {"bit fields without their masks",
       with([](Crafted& c) { c.bitCount = 32, c.compression = 3; }), V::Unusable},
      {"run-length 8 bits", with([](Crafted& c) {
         // imageBytes states the compressed length, which here matches the 6 bytes that follow.
         c.bitCount = 8, c.compression = 1, c.tableBytes = 1024, c.imageBytes = 6, c.pixelBytes = 6;
       }),
       V::Usable},
      {"run-length data beyond the file", with([](Crafted& c) {
         c.bitCount = 8, c.compression = 1, c.tableBytes = 1024, c.imageBytes = 600,
         c.pixelBytes = 6;
       }),
       V::Unusable},
      {"run-length top down", with([](Crafted& c) {
         c.bitCount = 8, c.compression = 1, c.tableBytes = 1024, c.imageBytes = 6, c.pixelBytes = 6,
         c.height = -2;
       }),
       V::Unusable},
      {"run-length at 24 bits", with([](Crafted& c) { c.compression = 1, c.imageBytes = 16; }),
       V::Unusable},
      {"a JPEG inside", with([](Crafted& c) { c.compression = 4, c.imageBytes = 16; }),
       V::Unusable},
      {"width -5, height 0, 0 bits",
       with([](Crafted& c) { c.width = -5, c.height = 0, c.bitCount = 0; }), V::Unusable},
      {"width 0", with([](Crafted& c) { c.width = 0; }), V::Unusable},
      {"height 0", with([](Crafted& c) { c.height = 0; }), V::Unusable},
      {"0 bits", with([](Crafted& c) { c.bitCount = 0; }), V::Unusable},
      {"7 bits", with([](Crafted& c) { c.bitCount = 7; }), V::Unusable},
      {"2 planes", with([](Crafted& c) { c.planes = 2; }), V::Unusable},
      {"an unknown header size", with([](Crafted& c) { c.infoSize = 44; }), V::Unusable},
      {"a header longer than the file",
       with([](Crafted& c) { c.infoSize = 124, c.pixelBytes = 0; }), V::Unusable},
      {"pixels cut short", with([](Crafted& c) { c.pixelBytes = 15; }), V::Unusable},
      {"pixels said to start inside the header", with([](Crafted& c) { c.pixelsAtShift = -4; }),
       V::Unusable},
      {"pixels said to start beyond the file", with([](Crafted& c) { c.pixelsAtShift = 100; }),
       V::Unusable},
      {"1000 x 1000 in 1 KB",
       with([](Crafted& c) { c.width = 1000, c.height = 1000, c.pixelBytes = 1000; }), V::Unusable},
      {"30000 x 30000 x 32 in 1 KB", with([](Crafted& c) {
         // The claimed size is over the limit, so this is TooLarge rather than Unusable, although
         // the file is only 1 KB.
         c.width = 30000, c.height = 30000, c.bitCount = 32, c.pixelBytes = 1000;
       }),
       V::TooLarge},
      {"widest within the pixel limit", with([](Crafted& c) {
         // 2048 x 1024 pixels at 1 byte each, with rows already a multiple of 4, are Usable.
         c.width = 2048, c.height = -1024, c.bitCount = 8, c.tableBytes = 1024,
         c.pixelBytes = 2048 * 1024;
       }),
       V::Usable},
      {"one row beyond the pixel limit", with([](Crafted& c) {
         // One row more makes TooLarge, so the pixel limit lies between 2048 x 1024 and 2048 x
         // 1025.
         c.width = 2048, c.height = 1025, c.bitCount = 8, c.tableBytes = 1024,
         c.pixelBytes = 2048 * 1025;
       }),
       V::TooLarge},
      {"a small picture in a file beyond the size limit",
       with([](Crafted& c) { c.pixelBytes = kMaxImageBytes; }), V::TooLarge},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckBitmapFile(c.bitmap.Bytes()), c.expected) << c.name;
  // An empty file and a PNG signature are both Unusable.
  EXPECT_EQ(CheckBitmapFile(""), V::Unusable);
  EXPECT_EQ(CheckBitmapFile("\x89PNG\r\n\x1a\n and the rest of a picture"), V::Unusable);
}

}  // namespace
}  // namespace tallyra::skins
