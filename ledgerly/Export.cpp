#include "ledgerly/Export.h"

#include <charconv>

#include "ledgerly/RecordResult.h"
#include "ledgerly/XlsWorkbook.h"

namespace tallyra::ledgerly {
namespace {

// Whole-number fields go out as numbers, so the spreadsheet can sum them.
XlsCell CellOf(Field field, std::string text) {
  if (field == Field::ID || field == Field::UseMin) {
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc() && end == text.data() + text.size()) return static_cast<double>(value);
  }
  return text;
}

}  // namespace

std::string ExportWorkbook(RecordResult& result, const ColumnVisibility& visible,
                           std::string_view shortDatePattern) {
  std::vector<XlsCell> titles;
  for (std::size_t i = 0; i < kColumnCount; ++i)
    if (visible[i]) titles.emplace_back(std::string(kGridColumns[i].title));

  XlsWorkbook book;
  int sheets = 0;
  auto startSheet = [&] {
    book.AddSheet("Sheet" + std::to_string(++sheets));
    book.AddRow(titles);
  };
  startSheet();
  std::vector<XlsCell> cells;
  result.ForEach([&](const Record& record) {
    cells.clear();
    for (std::size_t i = 0; i < kColumnCount; ++i)
      if (visible[i])
        cells.push_back(CellOf(kGridColumns[i].field, CellText(record, i, shortDatePattern)));
    if (!book.AddRow(cells)) {
      startSheet();
      book.AddRow(cells);
    }
  });
  return book.Bytes();
}

}  // namespace tallyra::ledgerly
