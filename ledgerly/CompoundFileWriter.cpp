/*
 * Streams a single-stream compound file to a FileWriter through a buffer that is flushed at 64
 * KiB. The constructor reserves the header's 512 bytes as zeros. Write appends stream bytes, Patch
 * flushes and then overwrites earlier stream bytes in place, and Finish pads the stream and
 * appends the directory, FAT and DIFAT computed by Layout before overwriting the header at offset
 * 0. Once any file call fails, ok_ stays false and later writes are skipped.
 */
#include "ledgerly/CompoundFileWriter.h"

#include <vector>

#include "ledgerly/ByteWriter.h"

namespace tallyra::ledgerly {
namespace {

constexpr std::uint64_t kSector = 512;
constexpr std::uint64_t kMiniStreamCutoff = 4096;
constexpr std::uint64_t kIdsPerSector = kSector / 4;
constexpr std::uint64_t kHeaderDifat = 109;
constexpr std::size_t kFlushSize = 1 << 16;
constexpr std::uint32_t kFree = 0xFFFFFFFF, kEndOfChain = 0xFFFFFFFE, kFatSector = 0xFFFFFFFD,
                        kDifatSector = 0xFFFFFFFC, kNoStream = 0xFFFFFFFF;

std::uint64_t SectorsFor(std::uint64_t bytes) { return (bytes + kSector - 1) / kSector; }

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

// Where the tables go for a stream of `streamSectors` sectors: the stream
// from sector 0, then one directory sector, the FAT and the DIFAT.
struct Layout {
  std::uint64_t streamSectors, fatSectors = 0, difatSectors = 0;
  std::uint32_t Directory() const { return static_cast<std::uint32_t>(streamSectors); }
  std::uint32_t FirstFat() const { return Directory() + 1; }
  std::uint32_t FirstDifat() const { return static_cast<std::uint32_t>(FirstFat() + fatSectors); }

  // The FAT must also cover its own sectors and the DIFAT's, so the counts are raised until a pass
  // leaves them unchanged. For example, 8 stream sectors give 9 fixed, which needs 1 FAT sector,
  // and the next pass agrees.
  explicit Layout(std::uint64_t sectors) : streamSectors(sectors) {
    const std::uint64_t fixed = streamSectors + 1;
    for (;;) {
      std::uint64_t needFat =
          (fixed + fatSectors + difatSectors + kIdsPerSector - 1) / kIdsPerSector;
      std::uint64_t needDifat =
          needFat > kHeaderDifat
              ? (needFat - kHeaderDifat + kIdsPerSector - 2) / (kIdsPerSector - 1)
              : 0;
      if (needFat == fatSectors && needDifat == difatSectors) break;
      fatSectors = needFat;
      difatSectors = needDifat;
    }
  }

  // The FAT entry of sector `sector`.
  std::uint32_t FatEntry(std::uint64_t sector) const {
    // Stream sectors chain in order: with 8 of them, sector 3 points to 4 and sector 7 ends the
    // chain.
    if (sector < streamSectors)
      return sector + 1 < streamSectors ? static_cast<std::uint32_t>(sector + 1) : kEndOfChain;
    if (sector == Directory()) return kEndOfChain;
    if (sector >= FirstFat() && sector < FirstDifat()) return kFatSector;
    if (sector >= FirstDifat() && sector < FirstDifat() + difatSectors) return kDifatSector;
    return kFree;
  }
};

// The first 109 FAT sector ids go in the header, and its remaining slots are free.
std::string Header(const Layout& layout) {
  std::string out;
  out += "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
  out.append(16, '\0');
  PutU16(out, 0x003E);
  PutU16(out, 0x0003);
  PutU16(out, 0xFFFE);
  PutU16(out, 9);  // 512-byte sectors
  PutU16(out, 6);  // 64-byte mini sectors
  out.append(6, '\0');
  PutU32(out, 0);
  PutU32(out, static_cast<std::uint32_t>(layout.fatSectors));
  PutU32(out, layout.Directory());
  PutU32(out, 0);
  PutU32(out, kMiniStreamCutoff);
  PutU32(out, kEndOfChain);
  PutU32(out, 0);
  PutU32(out, layout.difatSectors ? layout.FirstDifat() : kEndOfChain);
  PutU32(out, static_cast<std::uint32_t>(layout.difatSectors));
  for (std::uint64_t i = 0; i < kHeaderDifat; ++i)
    PutU32(out, i < layout.fatSectors ? static_cast<std::uint32_t>(layout.FirstFat() + i) : kFree);
  return out;
}

}  // namespace

CompoundFileWriter::CompoundFileWriter(FileWriter& file) : file_(file) {
  buffer_.reserve(kFlushSize + kSector);
  buffer_.assign(kSector, '\0');  // the header's place
}

void CompoundFileWriter::Flush() {
  // The buffer is cleared even after a failure, so it does not grow while later writes are
  // dropped.
  if (ok_ && !buffer_.empty()) ok_ = file_.Append(buffer_);
  buffer_.clear();
}

void CompoundFileWriter::Write(std::string_view bytes) {
  if (!ok_) return;
  // Written as a subtraction, which cannot wrap because streamSize_ never exceeds kMaxStreamSize.
  if (bytes.size() > kMaxStreamSize - streamSize_) {
    ok_ = false;  // the directory keeps a stream's size in 32 bits
    return;
  }
  buffer_ += bytes;
  streamSize_ += bytes.size();
  if (buffer_.size() >= kFlushSize) Flush();
}

void CompoundFileWriter::Patch(std::uint64_t offset, std::string_view bytes) {
  // Flushing first puts every earlier stream byte in the file before the overwrite; stream offsets
  // skip the 512-byte header.
  Flush();
  if (ok_) ok_ = file_.Overwrite(kSector + offset, bytes);
}

bool CompoundFileWriter::Finish(std::string_view name) {
  // Padded through Write, so the zeros count in streamSize_ and in the directory's size. The
  // sector tail added next does not count.
  if (streamSize_ < kMiniStreamCutoff) Write(std::string(kMiniStreamCutoff - streamSize_, '\0'));
  const Layout layout(SectorsFor(streamSize_));
  // Fills out the last stream sector directly, so the directory starts on a sector boundary.
  buffer_.append(layout.streamSectors * kSector - streamSize_, '\0');

  DirectoryEntry(buffer_, "Root Entry", 5, 1, kEndOfChain, 0);
  DirectoryEntry(buffer_, name, 2, kNoStream, 0, static_cast<std::uint32_t>(streamSize_));
  DirectoryEntry(buffer_, "", 0, kNoStream, 0, 0);
  DirectoryEntry(buffer_, "", 0, kNoStream, 0, 0);

  // FAT entries are computed per sector rather than stored, and the buffer is flushed as they
  // accumulate, so a large stream's table is never held whole.
  for (std::uint64_t sector = 0; sector < layout.fatSectors * kIdsPerSector; ++sector) {
    PutU32(buffer_, layout.FatEntry(sector));
    if (buffer_.size() >= kFlushSize) Flush();
  }
  std::uint64_t listed = kHeaderDifat;
  for (std::uint64_t d = 0; d < layout.difatSectors; ++d) {
    for (std::uint64_t i = 0; i < kIdsPerSector - 1; ++i, ++listed)
      PutU32(buffer_, listed < layout.fatSectors
                          ? static_cast<std::uint32_t>(layout.FirstFat() + listed)
                          : kFree);
    PutU32(buffer_, d + 1 < layout.difatSectors
                        ? layout.FirstDifat() + static_cast<std::uint32_t>(d + 1)
                        : kEndOfChain);
  }
  Flush();
  // The header is written last because it holds the FAT and DIFAT positions, which are known only
  // now.
  if (ok_) ok_ = file_.Overwrite(0, Header(layout));
  return ok_;
}

}  // namespace tallyra::ledgerly
