// The open export formats: CSV and JSON writers, their numbers, and which
// format a chosen file gets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/fakes/MemoryFileSystem.h"
#include "ledgerly/CsvWriter.h"
#include "ledgerly/ExportFormat.h"
#include "ledgerly/JsonWriter.h"

namespace tallyra::ledgerly {
namespace {

// What `write` leaves in a committed file.
template <class Write>
std::string Written(const Write& write) {
  // Writes through an atomically created in-memory file and reads it back only after Commit, so
  // the text is what a finished export leaves.
  tallyra::fakes::MemoryFileSystem files;
  auto file = files.CreateFileAtomically("out");
  write(*file);
  EXPECT_TRUE(file->Commit());
  return files.ReadFile("out").value_or("");
}

TEST(CsvWriter, QuotesOnlyFieldsWithCommasQuotesOrLineBreaksAndKeepsChineseAsUtf8) {
  const struct {
    std::string text, field;
  } cases[] = {
      {"ADSL", "ADSL"},
      {"张三", "张三"},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"two\r\nlines", "\"two\r\nlines\""},
      {"line\nfeed", "\"line\nfeed\""},
      {"宽带,连接", "\"宽带,连接\""},
      {"", ""},
      {" spaced ", " spaced "},
  };
  // Only commas, quotes, CR or LF cause quoting, quotes inside are doubled, and leading or
  // trailing spaces pass unquoted.
  for (const auto& c : cases) EXPECT_EQ(CsvField(c.text), c.field) << c.text;

  std::string csv = Written([](FileWriter& file) {
    CsvWriter writer(file);
    writer.AddRow({std::string("用户"), std::string("接收数据量")});
    writer.AddRow({std::string("张\"三\""), 1610612736.0});
    EXPECT_TRUE(writer.Finish());
  });
  // The file starts with the UTF-8 byte order mark, rows end in CRLF, and the double 1610612736
  // prints as a plain integer.
  EXPECT_EQ(csv, "\xEF\xBB\xBF用户,接收数据量\r\n\"张\"\"三\"\"\",1610612736\r\n");
}

// Every write fails here, so Finish reports false and Ok stays false afterwards.
TEST(CsvWriter, AFileThatCannotBeWrittenIsReported) {
  struct FailingFile : FileWriter {
    bool Append(std::string_view) override { return false; }
    bool Overwrite(std::uint64_t, std::string_view) override { return false; }
    bool Commit() override { return false; }
  } file;
  CsvWriter writer(file);
  writer.AddRow({std::string("x")});
  EXPECT_FALSE(writer.Finish());
  EXPECT_FALSE(writer.Ok());
}

// 9007199254740992 is 2^53, the largest value up to which a double holds every whole number;
// fractions keep their point.
TEST(PlainNumber, WholeCountsHaveNoPointExponentOrSeparator) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{0, "0"},
               {60, "60"},
               {1610612736, "1610612736"},
               {1e15, "1000000000000000"},
               {9007199254740992.0, "9007199254740992"},
               {-3, "-3"},
               {0.5, "0.5"},
               {1234.25, "1234.25"}};
  for (const auto& c : cases) EXPECT_EQ(PlainNumber(c.value), c.text) << c.text;
}

TEST(JsonWriter, EscapesControlCharactersQuotesAndBackslashesAndKeepsOtherCharacters) {
  const struct {
    std::string text, json;
  } cases[] = {
      {"plain", "\"plain\""},
      {"q\"b\\", "\"q\\\"b\\\\\""},
      {"\b\f\n\r\t", "\"\\b\\f\\n\\r\\t\""},
      {std::string("\x00\x01\x1F", 3), "\"\\u0000\\u0001\\u001f\""},
      {"\x7F/", "\"\x7F/\""},
      {"张三", "\"张三\""},
      {"\xF0\x9F\x93\xB6 \xF0\xA0\x80\x80", "\"\xF0\x9F\x93\xB6 \xF0\xA0\x80\x80\""},  // 📶 𠀀
  };
  for (const auto& c : cases) EXPECT_EQ(JsonString(c.text), c.json) << c.text;
}

// Each row becomes an object keyed by the column names in column order, and the last row closes
// both the array and the object on its own line.
TEST(JsonWriter, WritesOneObjectWithColumnsAndRowsKeyedByFieldNames) {
  std::string json = Written([](FileWriter& file) {
    JsonWriter writer(file, "2004-03-10T04:00:00Z",
                      {{"UserName", "用户"}, {"RecByteI", "接收数据量"}});
    writer.AddRow({std::string("张三"), 1024.0});
    writer.AddRow({std::string("a\tb"), 0.0});
    EXPECT_TRUE(writer.Finish());
  });
  EXPECT_EQ(json,
            "{\"format\": \"tallyra-records\", \"version\": 1, \"exported\": "
            "\"2004-03-10T04:00:00Z\",\n"
            " \"columns\": [{\"name\": \"UserName\", \"title\": \"用户\"}, "
            "{\"name\": \"RecByteI\", \"title\": \"接收数据量\"}],\n"
            " \"rows\": [\n"
            "  {\"UserName\": \"张三\", \"RecByteI\": 1024},\n"
            "  {\"UserName\": \"a\\tb\", \"RecByteI\": 0}]}\n");

  // With no columns and no rows, both arrays are empty and the object still closes.
  std::string empty = Written([](FileWriter& file) {
    JsonWriter writer(file, "t", {});
    EXPECT_TRUE(writer.Finish());
  });
  EXPECT_TRUE(empty.ends_with("\"columns\": [],\n \"rows\": []}\n")) << empty;
}

// Extensions match in any case and only in the last path part, after either kind of slash. An
// unknown, empty or missing extension leaves the choice to the filter, where 2 is CSV, 3 is JSON
// and 0 or 4 is Xls. A bare ".csv" name still counts as CSV.
TEST(ExportFormatFor, TheFilesExtensionDecidesBeforeTheDialogsFilter) {
  const struct {
    const char* path;
    int filter;
    ExportFormat format;
  } cases[] = {
      {"C:\\out\\records.csv", 1, ExportFormat::Csv},  // typed .csv under the .xls filter
      {"C:\\out\\records.CSV", 3, ExportFormat::Csv},
      {"C:\\out\\records.json", 2, ExportFormat::Json},
      {"C:\\out\\records.Xls", 2, ExportFormat::Xls},
      {"C:\\out\\records", 2, ExportFormat::Csv},  // no extension: the filter's
      {"C:\\out\\records", 3, ExportFormat::Json},
      {"C:\\out\\records.txt", 2, ExportFormat::Csv},   // one of none of ours
      {"C:\\out.csv\\records", 3, ExportFormat::Json},  // a folder's dot is no extension
      {"C:/out/记录.json", 1, ExportFormat::Json},
      {"records.", 2, ExportFormat::Csv},
      {".csv", 1, ExportFormat::Csv},
      {"records", 0, ExportFormat::Xls},  // neither
      {"records", 4, ExportFormat::Xls},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ExportFormatFor(c.path, c.filter), c.format) << c.path << " filter " << c.filter;
}

}  // namespace
}  // namespace tallyra::ledgerly
