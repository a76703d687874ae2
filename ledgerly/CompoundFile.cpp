/*
 * Builds a compound file in memory whose only stream is `stream`: a 512-byte header, the stream
 * from sector 0, one directory sector, then the FAT and any DIFAT sectors. Sector ids count from
 * the sector after the header, so sector n starts at byte (n + 1) * 512. The FAT chains the
 * stream's sectors in order and marks the table sectors. The header lists the first 109 FAT
 * sectors, and DIFAT sectors list the rest.
 */
#include "ledgerly/CompoundFile.h"

#include <cstdint>
#include <vector>

#include "ledgerly/ByteWriter.h"

namespace tallyra::ledgerly {
namespace {

constexpr std::size_t kSector = 512;
constexpr std::size_t kMiniStreamCutoff = 4096;
constexpr std::size_t kIdsPerSector = kSector / 4;
constexpr std::size_t kHeaderDifat = 109;
constexpr std::uint32_t kFree = 0xFFFFFFFF, kEndOfChain = 0xFFFFFFFE, kFatSector = 0xFFFFFFFD,
                        kDifatSector = 0xFFFFFFFC, kNoStream = 0xFFFFFFFF;

std::size_t SectorsFor(std::size_t bytes) { return (bytes + kSector - 1) / kSector; }

// Appends one 128-byte directory entry: the name as UTF-16, made by widening each byte and padded
// to 64 bytes; its byte length with the terminator ("Root Entry" gives 22); both sibling links
// empty; the child; the start sector; and the size.
void DirectoryEntry(std::string& out, std::string_view name, unsigned type, std::uint32_t child,
                    std::uint32_t start, std::uint32_t size) {
  std::string entry;
  for (char c : name) PutU16(entry, static_cast<unsigned char>(c));
  entry.resize(64, '\0');
  PutU16(entry, name.empty() ? 0 : static_cast<unsigned>((name.size() + 1) * 2));
  PutU8(entry, type);
  PutU8(entry, 1);  // black
  PutU32(entry, kNoStream);
  PutU32(entry, kNoStream);
  PutU32(entry, child);
  entry.resize(116, '\0');  // class id, state bits, times
  PutU32(entry, start);
  PutU32(entry, size);
  PutU32(entry, 0);
  out += entry;
}

}  // namespace

std::string CompoundFileWithStream(std::string_view name, std::string stream) {
  if (stream.size() < kMiniStreamCutoff) stream.resize(kMiniStreamCutoff, '\0');
  const std::size_t streamSectors = SectorsFor(stream.size());
  const std::size_t fixed = streamSectors + 1;  // + one directory sector
  std::size_t fatSectors = 0, difatSectors = 0;
  // FAT and DIFAT sectors need FAT entries too, so their counts are raised until they stop
  // changing. For a 4096-byte stream, 8 stream sectors plus the directory make 9. The first pass
  // needs 1 FAT sector, and the second pass still needs 1, so the loop ends.
  for (;;) {
    std::size_t needFat = (fixed + fatSectors + difatSectors + kIdsPerSector - 1) / kIdsPerSector;
    // The header holds 109 FAT ids, and each DIFAT sector holds 127 more plus a link to the next,
    // so 110 FAT sectors need one DIFAT sector.
    std::size_t needDifat = needFat > kHeaderDifat
                                ? (needFat - kHeaderDifat + kIdsPerSector - 2) / (kIdsPerSector - 1)
                                : 0;
    if (needFat == fatSectors && needDifat == difatSectors) break;
    fatSectors = needFat;
    difatSectors = needDifat;
  }
  const auto directorySector = static_cast<std::uint32_t>(streamSectors);
  const auto firstFat = directorySector + 1;
  const auto firstDifat = static_cast<std::uint32_t>(firstFat + fatSectors);

  std::vector<std::uint32_t> fat(fatSectors * kIdsPerSector, kFree);
  for (std::size_t i = 0; i < streamSectors; ++i)
    fat[i] = i + 1 < streamSectors ? static_cast<std::uint32_t>(i + 1) : kEndOfChain;
  fat[directorySector] = kEndOfChain;
  for (std::size_t i = 0; i < fatSectors; ++i) fat[firstFat + i] = kFatSector;
  for (std::size_t i = 0; i < difatSectors; ++i) fat[firstDifat + i] = kDifatSector;

  std::string out;
  out.reserve((1 + fixed + fatSectors + difatSectors) * kSector);
  out += "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
  out.append(16, '\0');
  PutU16(out, 0x003E);
  PutU16(out, 0x0003);
  PutU16(out, 0xFFFE);
  PutU16(out, 9);  // 512-byte sectors
  PutU16(out, 6);  // 64-byte mini sectors
  out.append(6, '\0');
  PutU32(out, 0);
  PutU32(out, static_cast<std::uint32_t>(fatSectors));
  PutU32(out, directorySector);
  PutU32(out, 0);
  PutU32(out, kMiniStreamCutoff);
  PutU32(out, kEndOfChain);
  PutU32(out, 0);
  PutU32(out, difatSectors ? firstDifat : kEndOfChain);
  PutU32(out, static_cast<std::uint32_t>(difatSectors));
  for (std::size_t i = 0; i < kHeaderDifat; ++i)
    PutU32(out, i < fatSectors ? static_cast<std::uint32_t>(firstFat + i) : kFree);

  out += stream;
  // Pads the last stream sector, so the directory starts on a sector boundary.
  out.resize(kSector * (1 + streamSectors), '\0');

  // Four 128-byte entries fill the directory sector: the root, whose child 1 is the stream's
  // entry; the stream, starting at sector 0; and two empty ones.
  DirectoryEntry(out, "Root Entry", 5, 1, kEndOfChain, 0);
  DirectoryEntry(out, name, 2, kNoStream, 0, static_cast<std::uint32_t>(stream.size()));
  DirectoryEntry(out, "", 0, kNoStream, 0, 0);
  DirectoryEntry(out, "", 0, kNoStream, 0, 0);

  for (std::uint32_t id : fat) PutU32(out, id);

  std::size_t listed = kHeaderDifat;
  for (std::size_t d = 0; d < difatSectors; ++d) {
    for (std::size_t i = 0; i < kIdsPerSector - 1; ++i, ++listed)
      PutU32(out, listed < fatSectors ? static_cast<std::uint32_t>(firstFat + listed) : kFree);
    PutU32(out,
           d + 1 < difatSectors ? static_cast<std::uint32_t>(firstDifat + d + 1) : kEndOfChain);
  }
  return out;
}

}  // namespace tallyra::ledgerly
