#include "ledgerly/Export.h"

#include <charconv>
#include <string>
#include <vector>

#include "ledgerly/RecordResult.h"
#include "ledgerly/XlsWriter.h"

namespace tallyra::ledgerly {
namespace {

constexpr std::int64_t kRowsPerSheet = XlsWriter::kMaxRows - 1;  // below the titles
constexpr std::int64_t kRowsPerProgressCall = 1024;

// Whole-number fields go out as numbers, so the spreadsheet can sum them.
XlsCell CellOf(Field field, std::string text) {
  if (field == Field::ID || field == Field::UseMin) {
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc() && end == text.data() + text.size()) return static_cast<double>(value);
  }
  return text;
}

std::vector<std::string> SheetNames(std::int64_t rows) {
  std::vector<std::string> names;
  const std::int64_t sheets = rows == 0 ? 1 : (rows + kRowsPerSheet - 1) / kRowsPerSheet;
  for (std::int64_t i = 1; i <= sheets; ++i) names.push_back("Sheet" + std::to_string(i));
  return names;
}

}  // namespace

ExportEnd ExportWorkbook(RecordResult& result, const ColumnVisibility& visible,
                         std::string_view shortDatePattern, FileWriter& file,
                         const std::function<bool(int percent)>& progress) {
  std::vector<XlsCell> titles;
  for (std::size_t i = 0; i < kColumnCount; ++i)
    if (visible[i]) titles.emplace_back(std::string(kGridColumns[i].title));

  const std::int64_t rows = result.RowCount();
  XlsWriter book(file, SheetNames(rows));
  book.StartSheet();
  book.AddRow(titles);
  std::int64_t written = 0;
  bool stopped = false;
  std::vector<XlsCell> cells;
  result.ForEach([&](const Record& record) {
    if (written == rows || !book.Ok()) return false;
    if (written % kRowsPerProgressCall == 0 && !progress(static_cast<int>(written * 100 / rows))) {
      stopped = true;
      return false;
    }
    cells.clear();
    for (std::size_t i = 0; i < kColumnCount; ++i)
      if (visible[i])
        cells.push_back(CellOf(kGridColumns[i].field, CellText(record, i, shortDatePattern)));
    if (book.RowsInSheet() == XlsWriter::kMaxRows) {
      book.StartSheet();
      book.AddRow(titles);
    }
    book.AddRow(cells);
    ++written;
    return true;
  });
  if (stopped) return ExportEnd::Cancelled;
  return book.Finish() && file.Commit() ? ExportEnd::Written : ExportEnd::Failed;
}

}  // namespace tallyra::ledgerly
