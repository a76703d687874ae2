/*
 * Streams a BIFF8 workbook into the "Workbook" stream of a compound file without keeping its cells
 * in memory. The constructor writes the globals, whose BOUNDSHEET records hold zero offsets, and
 * records where those fields sit in offsetFields_. StartSheet patches the next one with the stream
 * position of the sheet's BOF and writes a DIMENSIONS placeholder; AddRow appends cell records;
 * EndSheet writes EOF and patches DIMENSIONS with the final counts. Calls run: construct,
 * StartSheet before each sheet's rows, then Finish once.
 */
#include "ledgerly/XlsWriter.h"

#include <algorithm>

#include "ledgerly/ByteWriter.h"

namespace tallyra::ledgerly {
namespace {

// Record type numbers; PutRecord writes one ahead of each record's data length.
enum Record : unsigned {
  kBof = 0x0809,
  kEof = 0x000A,
  kCodepage = 0x0042,
  kWindow1 = 0x003D,
  kFont = 0x0031,
  kXf = 0x00E0,
  kStyle = 0x0293,
  kBoundSheet = 0x0085,
  kDimensions = 0x0200,
  kWindow2 = 0x023E,
  kLabel = 0x0204,
  kNumber = 0x0203
};
constexpr unsigned kCellXf = 15;  // the first 15 XF records are style XFs
// The assert keeps the longest LABEL, 255 UTF-16 units plus its position, XF and length fields,
// inside one record's data limit.
constexpr std::size_t kMaxRecordData = 8224;
static_assert(XlsWriter::kMaxTextLength * 2 + 16 < kMaxRecordData);

// Each record is a 16-bit type, a 16-bit data length and the data; callers keep the data under
// kMaxRecordData.
void PutRecord(std::string& out, unsigned type, const std::string& data) {
  PutU16(out, type);
  PutU16(out, static_cast<unsigned>(data.size()));
  out += data;
}

// Globals passes 0x0005 and StartSheet 0x0010 as `kind`; the other fields are the same for both.
std::string Bof(unsigned kind) {
  std::string data;
  PutU16(data, 0x0600);
  PutU16(data, kind);
  PutU16(data, 0x0DBB);
  PutU16(data, 0x07CC);
  PutU32(data, 0);
  PutU32(data, 0x06);
  return data;
}

std::u16string Utf16(const std::string& utf8) {
  std::u16string out;
  // The lead byte gives the count of continuation bytes, its mask keeps the payload bits and each
  // continuation adds six: C3 A9 gives extra 1, 0xC3 & 0x1F = 0x03, then (0x03 << 6) | 0x29 =
  // 0xE9.
  for (std::size_t i = 0; i < utf8.size();) {
    unsigned char lead = utf8[i];
    int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra && i + k < utf8.size(); ++k)
      code = (code << 6) | (utf8[i + k] & 0x3F);
    i += extra + 1;
    // Code points past 0xFFFF become a surrogate pair: U+1F600 minus 0x10000 is 0xF600, giving
    // 0xD83D and 0xDE00.
    if (code >= 0x10000) {
      code -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(code));
    }
  }
  return out;
}

// XLUnicodeString, always in UTF-16 form.
void PutText(std::string& out, const std::string& utf8, bool shortLength) {
  std::u16string text = Utf16(utf8);
  // The cut counts UTF-16 units after conversion, so the length also fits the one-byte count used
  // for sheet and font names.
  if (text.size() > XlsWriter::kMaxTextLength) text.resize(XlsWriter::kMaxTextLength);
  if (shortLength)
    PutU8(out, static_cast<unsigned>(text.size()));
  else
    PutU16(out, static_cast<unsigned>(text.size()));
  // Option byte 1: every character is stored as two bytes, as the loop below writes them.
  PutU8(out, 1);
  for (char16_t unit : text) PutU16(out, unit);
}

// The workbook globals; `offsetFields` gets where each sheet's stream
// offset is to be written.
std::string Globals(const std::vector<std::string>& names,
                    std::vector<std::uint64_t>& offsetFields) {
  std::string out;
  PutRecord(out, kBof, Bof(0x0005));
  std::string data;
  PutU16(data, 1200);  // UTF-16
  PutRecord(out, kCodepage, data);
  data.clear();
  for (unsigned v : {0u, 0u, 0x4000u, 0x2000u, 0x38u, 0u, 0u, 1u, 0x258u}) PutU16(data, v);
  PutRecord(out, kWindow1, data);
  for (int i = 0; i < 4; ++i) {
    data.clear();
    for (unsigned v : {200u, 0u, 0x7FFFu, 400u, 0u}) PutU16(data, v);
    for (unsigned v : {0u, 0u, 0x86u, 0u}) PutU8(data, v);  // GB2312 character set
    PutText(data, "宋体", true);
    PutRecord(out, kFont, data);
  }
  static constexpr unsigned char kStyleXf[20] = {0, 0, 0, 0, 0xF5, 0xFF, 0x20, 0, 0,    0xF4,
                                                 0, 0, 0, 0, 0,    0,    0,    0, 0xC0, 0x20};
  static constexpr unsigned char kCellXfBytes[20] = {0, 0, 0, 0, 0x01, 0, 0x20, 0, 0,    0,
                                                     0, 0, 0, 0, 0,    0, 0,    0, 0xC0, 0x20};
  // Sixteen XF records: indexes 0 to 14 take the style bytes and index 15 the cell bytes that
  // every cell record names.
  for (unsigned i = 0; i <= kCellXf; ++i) {
    const unsigned char* bytes = i < kCellXf ? kStyleXf : kCellXfBytes;
    PutRecord(out, kXf, std::string(reinterpret_cast<const char*>(bytes), 20));
  }
  data.clear();
  PutU16(data, 0x8000);  // built-in style 0 ("Normal") on XF 0
  PutU8(data, 0);
  PutU8(data, 0xFF);
  PutRecord(out, kStyle, data);
  for (const std::string& name : names) {
    data.clear();
    // The offset field sits past the 4-byte record header; the globals are the stream's first
    // bytes, so this position is also the stream position Patch later writes to.
    offsetFields.push_back(out.size() + 4);
    PutU32(data, 0);  // stream offset of the sheet's BOF, written when it starts
    PutU16(data, 0);  // visible worksheet
    PutText(data, name, true);
    PutRecord(out, kBoundSheet, data);
  }
  PutRecord(out, kEof, "");
  return out;
}

// Rows and columns are counts, one past the last index: 3 rows of up to 2 cells give 0, 3, 0, 2.
std::string Dimensions(std::uint32_t rows, std::uint16_t columns) {
  std::string data;
  PutU32(data, 0);
  PutU32(data, rows);
  PutU16(data, 0);
  PutU16(data, columns);
  PutU16(data, 0);
  return data;
}

std::string U32(std::uint32_t value) {
  std::string bytes;
  PutU32(bytes, value);
  return bytes;
}

}  // namespace

XlsWriter::XlsWriter(FileWriter& file, std::vector<std::string> sheetNames) : container_(file) {
  // An empty list still yields one sheet, so the globals hold at least one BOUNDSHEET.
  if (sheetNames.empty()) sheetNames.push_back("Sheet1");
  container_.Write(Globals(sheetNames, offsetFields_));
}

void XlsWriter::StartSheet() {
  EndSheet();
  // Past the last named sheet nothing opens, and AddRow then drops rows because sheetOpen_ stays
  // false.
  if (sheet_ >= offsetFields_.size()) return;
  container_.Patch(offsetFields_[sheet_++],
                   U32(static_cast<std::uint32_t>(container_.StreamSize())));
  record_.clear();
  PutRecord(record_, kBof, Bof(0x0010));
  // record_ holds only the BOF here, so this is the DIMENSIONS data's stream position: past the
  // BOF and the 4-byte DIMENSIONS header.
  dimensionsAt_ = container_.StreamSize() + record_.size() + 4;
  rows_ = 0;
  columns_ = 0;
  sheetOpen_ = true;
  // Zeros for now; EndSheet overwrites them with the sheet's real size.
  PutRecord(record_, kDimensions, Dimensions(0, 0));
  std::string data;
  for (unsigned v : {sheet_ == 1 ? 0x06B6u : 0x00B6u, 0u, 0u, 0x40u, 0u, 0u, 0u, 0u, 0u})
    PutU16(data, v);
  PutRecord(record_, kWindow2, data);
  container_.Write(record_);
}

// A no-op without an open sheet, so StartSheet and Finish may call it unconditionally.
void XlsWriter::EndSheet() {
  if (!sheetOpen_) return;
  record_.clear();
  PutRecord(record_, kEof, "");
  container_.Write(record_);
  container_.Patch(dimensionsAt_, Dimensions(rows_, columns_));
  sheetOpen_ = false;
}

void XlsWriter::AddRow(const std::vector<XlsCell>& cells) {
  // Rows past kMaxRows and cells past kMaxColumns are dropped silently; rows_ doubles as the new
  // row's zero-based index.
  if (!sheetOpen_ || rows_ >= kMaxRows) return;
  std::size_t count = std::min(cells.size(), kMaxColumns);
  std::string data;
  record_.clear();
  for (std::size_t column = 0; column < count; ++column) {
    data.clear();
    PutU16(data, rows_);
    PutU16(data, static_cast<unsigned>(column));
    PutU16(data, kCellXf);
    if (auto* text = std::get_if<std::string>(&cells[column])) {
      PutText(data, *text, false);
      PutRecord(record_, kLabel, data);
    } else {
      PutF64(data, std::get<double>(cells[column]));
      PutRecord(record_, kNumber, data);
    }
  }
  // All of a row's cell records reach the file in one Write.
  container_.Write(record_);
  columns_ = std::max<std::uint16_t>(columns_, static_cast<std::uint16_t>(count));
  ++rows_;
}

bool XlsWriter::Finish() {
  EndSheet();
  // StartSheet advances sheet_ on each pass, so every named sheet gets a BOF and EOF and each
  // BOUNDSHEET offset is patched before the container is completed.
  while (sheet_ < offsetFields_.size()) {
    StartSheet();
    EndSheet();
  }
  return container_.Finish("Workbook");
}

}  // namespace tallyra::ledgerly
