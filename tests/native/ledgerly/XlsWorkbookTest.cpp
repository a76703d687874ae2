/*
 * Tests XlsWorkbook, which builds a whole .xls in memory. A spreadsheet program, reached through
 * SpreadsheetReader, must read text and numbers back. A sheet must refuse rows once full, and a
 * large book must still open. The streaming XlsWriter must write byte for byte what the workbook
 * builds from the same rows.
 */
#include "ledgerly/XlsWorkbook.h"

#include "common/fakes/MemoryFileSystem.h"
#include "ledgerly/XlsWriter.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/native/ledgerly/SpreadsheetReader.h"

namespace tallyra::ledgerly {
namespace {

TEST(XlsWorkbook, ASpreadsheetProgramReadsTextAndNumbersBack) {
  // Skips rather than fails when no spreadsheet program is installed to read the bytes back.
  if (!testing::SpreadsheetReader::Available())
    GTEST_SKIP() << "LibreOffice (soffice) is not installed";
  XlsWorkbook book;
  book.AddSheet("Sheet1");
  book.AddRow({std::string("记录号"), std::string("用户"), std::string("连接名称")});
  book.AddRow({1.0, std::string("张三"), std::string("ADSL, \"home\"")});
  book.AddRow({42.0, std::string(""), std::string(300, 'x')});
  auto sheets = testing::SpreadsheetReader().Sheets(book.Bytes());
  ASSERT_EQ(sheets.size(), 1u);
  // Read back as CSV, the comma and quotes in a cell are CSV-quoted, and the 300-character text
  // comes back cut to 255 characters.
  EXPECT_EQ(sheets[0], "记录号,用户,连接名称\n1,张三,\"ADSL, \"\"home\"\"\"\n42,," +
                           std::string(255, 'x') + "\n");
}

TEST(XlsWorkbook, ABigWorkbookSpansSheetsAndAnExtendedAllocationTable) {
  if (!testing::SpreadsheetReader::Available())
    GTEST_SKIP() << "LibreOffice (soffice) is not installed";
  XlsWorkbook book;
  book.AddSheet("Sheet1");
  std::vector<XlsCell> row(8, std::string("连接名称连接名称连接名称"));
  std::size_t rows = 0;
  // Filling the sheet to kMaxRows must succeed for every row, and the row after that is refused.
  for (; rows < XlsWorkbook::kMaxRows; ++rows) ASSERT_TRUE(book.AddRow(row));
  EXPECT_FALSE(book.AddRow(row));
  book.AddSheet("Sheet2");
  book.AddRow({7.0});
  std::string bytes = book.Bytes();
  // The header lists 109 allocation-table sectors, each covering 128 sectors of 512 bytes. A file
  // bigger than that needs the extended table.
  ASSERT_GT(bytes.size(), 109u * 128 * 512);  // needs more than the header's FAT list
  auto sheets = testing::SpreadsheetReader().Sheets(bytes);
  ASSERT_EQ(sheets.size(), 2u);
  // One line is read back for each row the full sheet took.
  EXPECT_EQ(std::count(sheets[0].begin(), sheets[0].end(), '\n'), 65536);
  EXPECT_EQ(sheets[1], "7\n");
}

// The same rows through the streaming writer and the whole-in-memory
// workbook: the same bytes, for one small sheet, an empty workbook and a
// book over two sheets with an extended allocation table.
TEST(XlsWorkbook, TheStreamingWriterWritesTheSameBytesAsTheWorkbookBuiltInMemory) {
  struct Case {
    std::size_t rows;
    std::size_t sheets;
  } cases[] = {{3, 1}, {0, 1}, {0, 2}, {XlsWorkbook::kMaxRows + 4465, 2}};
  for (const Case& c : cases) {
    std::vector<std::string> names;
    for (std::size_t i = 1; i <= c.sheets; ++i) names.push_back("Sheet" + std::to_string(i));
    XlsWorkbook book;
    tallyra::fakes::MemoryFileSystem files;
    auto file = files.CreateFileAtomically("book.xls");
    XlsWriter writer(*file, names);
    std::size_t sheet = 0;
    // Opens the next sheet in the workbook and the writer together, so the two stay in step.
    auto start = [&] {
      book.AddSheet(names[sheet++]);
      writer.StartSheet();
    };
    start();
    for (std::size_t row = 0; row < c.rows; ++row) {
      std::vector<XlsCell> cells = {static_cast<double>(row), std::string("张三"),
                                    std::string(row % 7 * 40, 'x'), 1.5};
      // When the workbook refuses a full sheet's row, both sides open the next sheet and the
      // workbook retries that row.
      if (!book.AddRow(cells)) {
        start();
        book.AddRow(cells);
      }
      writer.AddRow(cells);
    }
    while (sheet < c.sheets && c.rows == 0) book.AddSheet(names[sheet++]);
    // Finish must come before Commit, so the committed file holds the completed workbook.
    ASSERT_TRUE(writer.Finish());
    ASSERT_TRUE(file->Commit());
    EXPECT_EQ(*files.ReadFile("book.xls"), book.Bytes()) << c.rows << " rows";
  }
}

}  // namespace
}  // namespace tallyra::ledgerly
