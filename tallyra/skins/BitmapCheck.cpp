/*
 * Decides whether a byte buffer is a bitmap file whose headers the file bears out. It reads the
 * little-endian file and info headers, accepts only known header sizes and matching depth and
 * compression pairs, applies the size limits, and then checks that the colour table and the pixel
 * rows both lie within the file. Every read comes after a length check that covers its offset.
 */
#include "tallyra/skins/BitmapCheck.h"

#include <optional>

namespace tallyra::skins {
namespace {

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::size_t kCoreHeaderBytes = 12;  // the OS/2 form: 16-bit sizes

enum Compression : std::uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3 };

// Assembles `size` bytes starting at `at` as a little-endian number, the last byte highest: 36 00
// 00 00 gives 54. It checks no bounds, so callers must have the bytes.
std::uint32_t Read(std::string_view bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i)
    value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

struct Header {
  // 64-bit so both the unsigned 16-bit core sizes and the signed 32-bit ones fit, and the height
  // can be negated without overflow.
  std::int64_t width = 0;
  std::int64_t height = 0;  // negative: rows top down
  std::uint32_t planes = 0;
  std::uint32_t bitCount = 0;
  std::uint32_t compression = kRgb;
  std::uint32_t imageBytes = 0;  // may be 0 for uncompressed pixels
  std::uint32_t colorsUsed = 0;  // 0: all the bit depth allows
  // 3 for the core header's three-byte colour entries, 4 for every other header.
  std::size_t colorEntryBytes = 4;
  std::size_t masksBytes = 0;  // bit-field masks after a 40-byte header
};

std::optional<Header> ReadHeader(std::string_view bytes, std::uint32_t infoSize) {
  Header header;
  const std::size_t at = kFileHeaderBytes;
  // The core header has no compression field, so it stays kRgb, and its unsigned height means rows
  // are bottom-up.
  if (infoSize == kCoreHeaderBytes) {
    header.width = Read(bytes, at + 4, 2);
    header.height = Read(bytes, at + 6, 2);
    header.planes = Read(bytes, at + 8, 2);
    header.bitCount = Read(bytes, at + 10, 2);
    header.colorEntryBytes = 3;
    return header;
  }
  // Any other info size is rejected rather than read.
  constexpr std::uint32_t kKnownSizes[] = {40, 52, 56, 108, 124};
  bool known = false;
  for (std::uint32_t size : kKnownSizes) known = known || infoSize == size;
  if (!known) return std::nullopt;
  header.width = static_cast<std::int32_t>(Read(bytes, at + 4, 4));
  header.height = static_cast<std::int32_t>(Read(bytes, at + 8, 4));
  header.planes = Read(bytes, at + 12, 2);
  header.bitCount = Read(bytes, at + 14, 2);
  header.compression = Read(bytes, at + 16, 4);
  header.imageBytes = Read(bytes, at + 20, 4);
  header.colorsUsed = Read(bytes, at + 32, 4);
  // Only the 40-byte header is followed by the three masks; the larger ones hold them inside,
  // within infoSize. Counting them here places the colour table after them.
  if (infoSize == 40 && header.compression == kBitFields) header.masksBytes = 12;
  return header;
}

bool DepthFits(const Header& header) {
  switch (header.compression) {
    case kRgb:
      return header.bitCount == 1 || header.bitCount == 4 || header.bitCount == 8 ||
             header.bitCount == 16 || header.bitCount == 24 || header.bitCount == 32;
    case kRle8:
      return header.bitCount == 8 && header.height > 0;  // RLE is bottom-up only
    case kRle4:
      return header.bitCount == 4 && header.height > 0;
    case kBitFields:
      return header.bitCount == 16 || header.bitCount == 32;
    default:  // JPEG and PNG inside a bitmap are for printers only
      return false;
  }
}

}  // namespace

BitmapVerdict CheckBitmapFile(std::string_view bytes) {
  // 26 bytes cover the pixel offset at 10, the info size at 14 and a whole core header.
  if (bytes.size() < kFileHeaderBytes + kCoreHeaderBytes || bytes.substr(0, 2) != "BM")
    return BitmapVerdict::Unusable;
  const std::uint32_t pixelsAt = Read(bytes, 10, 4);
  const std::uint32_t infoSize = Read(bytes, kFileHeaderBytes, 4);
  // In 64 bits so a huge infoSize cannot wrap; this bounds every header read that follows.
  if (bytes.size() < kFileHeaderBytes + std::uint64_t{infoSize}) return BitmapVerdict::Unusable;
  const auto header = ReadHeader(bytes, infoSize);
  if (!header || header->planes != 1 || !DepthFits(*header)) return BitmapVerdict::Unusable;

  const std::int64_t rows = header->height < 0 ? -header->height : header->height;
  if (header->width <= 0 || rows == 0) return BitmapVerdict::Unusable;
  // Both are at most 2^31, so the product fits.
  if (static_cast<std::uint64_t>(header->width) * static_cast<std::uint64_t>(rows) >
          kMaxImagePixels ||
      bytes.size() > kMaxImageBytes)
    return BitmapVerdict::TooLarge;

  // 8 bits allows 2^8 = 256 entries; deeper pixels may still list up to 256 colours but need none.
  const std::uint64_t paletteLimit = header->bitCount <= 8 ? 1u << header->bitCount : 256u;
  if (header->colorsUsed > paletteLimit) return BitmapVerdict::Unusable;
  const std::uint64_t colors =
      header->colorsUsed != 0 ? header->colorsUsed : (header->bitCount <= 8 ? paletteLimit : 0);
  // For an 8-bit picture with a 40-byte header and colorsUsed 0: 14 + 40 + 0 + 256 × 4 = 1078, the
  // earliest offset at which the pixels may start.
  const std::uint64_t tablesEnd = kFileHeaderBytes + std::uint64_t{infoSize} + header->masksBytes +
                                  colors * header->colorEntryBytes;
  if (pixelsAt < tablesEnd || pixelsAt > bytes.size()) return BitmapVerdict::Unusable;

  // Rows are padded to whole 4-byte words: width 3 at 24 bits gives (72 + 31) / 32 × 4 = 12.
  const std::uint64_t rowBytes =
      (static_cast<std::uint64_t>(header->width) * header->bitCount + 31) / 32 * 4;
  const bool compressed = header->compression == kRle8 || header->compression == kRle4;
  const std::uint64_t pixelBytes =
      compressed ? header->imageBytes : rowBytes * static_cast<std::uint64_t>(rows);
  // Compressed data takes its length from the header, which must not be 0; the subtraction cannot
  // wrap because pixelsAt ≤ size was checked above.
  if (pixelBytes == 0 || pixelBytes > bytes.size() - pixelsAt) return BitmapVerdict::Unusable;
  return BitmapVerdict::Usable;
}

}  // namespace tallyra::skins
