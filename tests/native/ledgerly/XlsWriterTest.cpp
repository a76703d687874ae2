/*
 * Tests XlsWriter, which streams a workbook to a file one row at a time. A spreadsheet program
 * must read its cells back. A sheet takes at most kMaxRows rows, and a big book must still open.
 * Size and FNV-1a digest checks pin the bytes it writes, so any change in layout shows up.
 */
#include "ledgerly/XlsWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>

#include "common/fakes/MemoryFileSystem.h"
#include "tests/native/ledgerly/SpreadsheetReader.h"

namespace tallyra::ledgerly {
namespace {

// The bytes of the workbook `write` writes, with sheets `names`.
std::string Workbook(std::vector<std::string> names, const std::function<void(XlsWriter&)>& write) {
  // Writes through an in-memory file system, so nothing reaches disk. It finishes the writer, then
  // commits the file, and returns an empty string if the file cannot be read.
  tallyra::fakes::MemoryFileSystem files;
  auto file = files.CreateFileAtomically("book.xls");
  XlsWriter writer(*file, std::move(names));
  write(writer);
  EXPECT_TRUE(writer.Finish());
  EXPECT_TRUE(file->Commit());
  return files.ReadFile("book.xls").value_or("");
}

// A 64-bit FNV-1a hash with the standard offset basis and prime. It turns a whole file into one
// number to compare.
std::uint64_t Fnv1a(const std::string& bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char byte : bytes) hash = (hash ^ byte) * 1099511628211ull;
  return hash;
}

TEST(XlsWriter, ASpreadsheetProgramReadsTextAndNumbersBack) {
  if (!testing::SpreadsheetReader::Available())
    GTEST_SKIP() << "LibreOffice (soffice) is not installed";
  std::string bytes = Workbook({"Sheet1"}, [](XlsWriter& book) {
    book.StartSheet();
    book.AddRow({std::string("记录号"), std::string("用户"), std::string("连接名称")});
    // A comma and quotes in a cell must survive as they are. Text longer than 255 characters comes
    // back cut to 255.
    book.AddRow({1.0, std::string("张三"), std::string("ADSL, \"home\"")});
    book.AddRow({42.0, std::string(""), std::string(300, 'x')});
  });
  auto sheets = testing::SpreadsheetReader().Sheets(bytes);
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_EQ(sheets[0], "记录号,用户,连接名称\n1,张三,\"ADSL, \"\"home\"\"\"\n42,," +
                           std::string(255, 'x') + "\n");
}

TEST(XlsWriter, ABigWorkbookSpansSheetsAndAnExtendedAllocationTable) {
  if (!testing::SpreadsheetReader::Available())
    GTEST_SKIP() << "LibreOffice (soffice) is not installed";
  std::string bytes = Workbook({"Sheet1", "Sheet2"}, [](XlsWriter& book) {
    book.StartSheet();
    std::vector<XlsCell> row(8, std::string("连接名称连接名称连接名称"));
    // Fills the first sheet exactly to kMaxRows.
    for (std::size_t rows = 0; rows < XlsWriter::kMaxRows; ++rows) book.AddRow(row);
    EXPECT_EQ(book.RowsInSheet(), XlsWriter::kMaxRows);
    book.AddRow(row);  // a full sheet takes no more
    book.StartSheet();
    book.AddRow({7.0});
  });
  // Over 109 allocation-table sectors × 128 sectors × 512 bytes, the file must use the extended
  // table.
  ASSERT_GT(bytes.size(), 109u * 128 * 512);  // needs more than the header's FAT list
  auto sheets = testing::SpreadsheetReader().Sheets(bytes);
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_EQ(std::count(sheets[0].begin(), sheets[0].end(), '\n'), 65536);
  EXPECT_EQ(sheets[1], "7\n");
}

// The bytes the workbook had when it was built whole in memory before
// being written: a spreadsheet program that read the old files reads these.
TEST(XlsWriter, WritesTheSameBytesAsTheWorkbookOnceBuiltInMemory) {
  // Each case fixes the number of rows and sheets, and the exact file size and digest expected.
  struct Case {
    std::size_t rows;
    std::size_t sheets;
    std::size_t size;
    std::uint64_t digest;
  } cases[] = {
      {3, 1, 5632, 14738391506849079793ull},
      {0, 1, 5632, 15225274289358177114ull},
      {0, 2, 5632, 2730564364096637183ull},
      {XlsWriter::kMaxRows + 4465, 2, 21592064, 13392627286215557044ull},
  };
  for (const Case& c : cases) {
    std::vector<std::string> names;
    for (std::size_t i = 1; i <= c.sheets; ++i) names.push_back("Sheet" + std::to_string(i));
    std::string bytes = Workbook(names, [&](XlsWriter& book) {
      book.StartSheet();
      for (std::size_t row = 0; row < c.rows; ++row) {
        // The writer does not move to a new sheet by itself, so the caller starts one when the
        // current sheet holds kMaxRows rows.
        if (book.RowsInSheet() == XlsWriter::kMaxRows) book.StartSheet();
        book.AddRow(
            {static_cast<double>(row), std::string("张三"), std::string(row % 7 * 40, 'x'), 1.5});
      }
    });
    EXPECT_EQ(bytes.size(), c.size) << c.rows << " rows";
    EXPECT_EQ(Fnv1a(bytes), c.digest) << c.rows << " rows";
  }
}

}  // namespace
}  // namespace tallyra::ledgerly
