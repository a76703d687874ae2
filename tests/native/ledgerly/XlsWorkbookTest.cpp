#include "ledgerly/XlsWorkbook.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/native/ledgerly/SpreadsheetReader.h"

namespace tallyra::ledgerly {
namespace {

TEST(XlsWorkbook, ASpreadsheetProgramReadsTextAndNumbersBack) {
  if (!testing::SpreadsheetReader::Available())
    GTEST_SKIP() << "LibreOffice (soffice) is not installed";
  XlsWorkbook book;
  book.AddSheet("Sheet1");
  book.AddRow({std::string("记录号"), std::string("用户"), std::string("连接名称")});
  book.AddRow({1.0, std::string("张三"), std::string("ADSL, \"home\"")});
  book.AddRow({42.0, std::string(""), std::string(300, 'x')});
  auto sheets = testing::SpreadsheetReader().Sheets(book.Bytes());
  ASSERT_EQ(sheets.size(), 1u);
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
  for (; rows < XlsWorkbook::kMaxRows; ++rows) ASSERT_TRUE(book.AddRow(row));
  EXPECT_FALSE(book.AddRow(row));
  book.AddSheet("Sheet2");
  book.AddRow({7.0});
  std::string bytes = book.Bytes();
  ASSERT_GT(bytes.size(), 109u * 128 * 512);  // needs more than the header's FAT list
  auto sheets = testing::SpreadsheetReader().Sheets(bytes);
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_EQ(std::count(sheets[0].begin(), sheets[0].end(), '\n'), 65536);
  EXPECT_EQ(sheets[1], "7\n");
}

}  // namespace
}  // namespace tallyra::ledgerly
