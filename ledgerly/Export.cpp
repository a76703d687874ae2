/*
 * ExportTable picks a RowSink for the chosen format and asks the source for rows in the form that
 * sink wants. It feeds each row to the sink with progress reports, then finishes the sink and
 * commits the file. The workbook sink takes cells as the grid shows them and splits long results
 * over sheets headed by the titles, while the CSV and JSON sinks take stored values. Records
 * adapts a RecordResult to ExportSource, mapping each visible grid column to the field it exports.
 */
#include "ledgerly/Export.h"

#include <charconv>
#include <memory>
#include <string>
#include <vector>

#include "common/LocalDateTime.h"
#include "ledgerly/CsvWriter.h"
#include "ledgerly/JsonWriter.h"
#include "ledgerly/RecordResult.h"
#include "ledgerly/XlsWriter.h"

namespace tallyra::ledgerly {
namespace {

// One row of each sheet holds the titles, so a sheet carries one data row fewer than its limit.
constexpr std::int64_t kRowsPerSheet = XlsWriter::kMaxRows - 1;  // below the titles
constexpr std::int64_t kRowsPerProgressCall = 1024;

// Only text that parses whole becomes a number: "12" gives 12, while "12abc" and "" give nothing
// and stay text.
std::optional<double> NumberOf(const std::string& text) {
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc() && end == text.data() + text.size()) return value;
  return std::nullopt;
}

// Whole-number fields go out as numbers, so the spreadsheet can sum them.
ExportCell WorkbookCell(Field field, std::string text) {
  // Only record numbers and minutes are converted; other fields keep the grid's text.
  if (field == Field::ID || field == Field::UseMin) {
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc() && end == text.data() + text.size()) return static_cast<double>(value);
  }
  return text;
}

// The stored field a grid column exports in the open formats: the counts
// behind the texts "使用时间", "接收数据量" and "发送数据量".
Field OpenFormatField(std::size_t column) {
  switch (Field field = kGridColumns[column].field) {
    case Field::UseTimeS:
      return Field::UseTimeI;
    case Field::RecByteS:
      return Field::RecByteI;
    case Field::SentByteS:
      return Field::SentByteI;
    default:
      return field;
  }
}

ExportCell OpenFormatCell(const Record& record, Field field) {
  const std::string& stored = record[field];
  switch (field) {
    case Field::ID:
    case Field::UseTimeI:
    case Field::UseMin:
    case Field::RecByteI:
    case Field::SentByteI:
      // Counts that do not parse, such as an empty field, are written as their stored text.
      if (auto number = NumberOf(stored)) return *number;
      return stored;
    case Field::BeginTime:
    case Field::EndTime:
      // Date-times that do not parse are written as stored.
      if (auto value = ParseIsoDateTime(stored))
        return FormatDateTime(*value, "yyyy-MM-dd HH:mm:ss");
      return stored;
    default:
      return stored;
  }
}

// Where the rows go, one format each.
class RowSink {
 public:
  virtual ~RowSink() = default;
  virtual CellForm Form() const = 0;
  virtual void Add(const std::vector<ExportCell>& cells) = 0;
  virtual bool Ok() const = 0;
  [[nodiscard]] virtual bool Finish() = 0;
};

std::vector<std::size_t> VisibleColumns(const ColumnVisibility& visible) {
  std::vector<std::size_t> columns;
  for (std::size_t i = 0; i < kColumnCount; ++i)
    if (visible[i]) columns.push_back(i);
  return columns;
}

std::vector<std::string> SheetNames(std::int64_t rows) {
  std::vector<std::string> names;
  // The workbook needs its sheet names up front, so the count comes from the row count: ceil(rows
  // / kRowsPerSheet), or one sheet for an empty result.
  const std::int64_t sheets = rows == 0 ? 1 : (rows + kRowsPerSheet - 1) / kRowsPerSheet;
  for (std::int64_t i = 1; i <= sheets; ++i) names.push_back("Sheet" + std::to_string(i));
  return names;
}

std::vector<ExportCell> TitlesOf(const std::vector<JsonColumn>& columns) {
  std::vector<ExportCell> titles;
  for (const JsonColumn& column : columns) titles.emplace_back(std::string(column.title));
  return titles;
}

class WorkbookSink : public RowSink {
 public:
  WorkbookSink(const std::vector<JsonColumn>& columns, std::int64_t rows, FileWriter& file)
      : titles_(TitlesOf(columns)), book_(file, SheetNames(rows)) {
    book_.StartSheet();
    book_.AddRow(titles_);
  }
  CellForm Form() const override { return CellForm::Shown; }
  void Add(const std::vector<ExportCell>& cells) override {
    // A full sheet continues on the next one, which starts again with the titles. ExportTable
    // writes no more rows than counted, so the named sheets are enough.
    if (book_.RowsInSheet() == XlsWriter::kMaxRows) {
      book_.StartSheet();
      book_.AddRow(titles_);
    }
    book_.AddRow(cells);
  }
  bool Ok() const override { return book_.Ok(); }
  bool Finish() override { return book_.Finish(); }

 private:
  std::vector<ExportCell> titles_;
  XlsWriter book_;
};

class CsvSink : public RowSink {
 public:
  CsvSink(const std::vector<JsonColumn>& columns, FileWriter& file) : csv_(file) {
    csv_.AddRow(TitlesOf(columns));
  }
  CellForm Form() const override { return CellForm::Stored; }
  void Add(const std::vector<ExportCell>& cells) override { csv_.AddRow(cells); }
  bool Ok() const override { return csv_.Ok(); }
  bool Finish() override { return csv_.Finish(); }

 private:
  CsvWriter csv_;
};

class JsonSink : public RowSink {
 public:
  JsonSink(const std::vector<JsonColumn>& columns, const std::string& exported, FileWriter& file)
      : json_(file, exported, columns) {}
  CellForm Form() const override { return CellForm::Stored; }
  void Add(const std::vector<ExportCell>& cells) override { json_.AddRow(cells); }
  bool Ok() const override { return json_.Ok(); }
  bool Finish() override { return json_.Finish(); }

 private:
  JsonWriter json_;
};

std::unique_ptr<RowSink> SinkFor(const ExportSettings& settings, const ExportSource& source,
                                 FileWriter& file) {
  switch (settings.format) {
    case ExportFormat::Csv:
      return std::make_unique<CsvSink>(source.Columns(), file);
    case ExportFormat::Json:
      return std::make_unique<JsonSink>(source.Columns(), settings.exported, file);
    case ExportFormat::Xls:
      break;
  }
  // Xls, and any value not listed above, gets the workbook.
  return std::make_unique<WorkbookSink>(source.Columns(), source.RowCount(), file);
}

class Records : public ExportSource {
 public:
  Records(RecordResult& result, const ColumnVisibility& visible, std::string shortDatePattern)
      : result_(result), columns_(VisibleColumns(visible)), pattern_(std::move(shortDatePattern)) {}
  std::int64_t RowCount() const override { return result_.RowCount(); }
  std::vector<JsonColumn> Columns() const override {
    std::vector<JsonColumn> named;
    // The name is that of the stored field the column exports; the title is the grid's.
    for (std::size_t column : columns_)
      named.push_back(
          {tallyra::session_table::kColumns[static_cast<int>(OpenFormatField(column))].name,
           kGridColumns[column].title});
    return named;
  }
  void ForEach(CellForm form,
               const std::function<bool(const std::vector<ExportCell>&)>& visit) override {
    // Reused for every row, so it is cleared before each one.
    std::vector<ExportCell> cells;
    result_.ForEach([&](const Record& record) {
      cells.clear();
      for (std::size_t column : columns_) {
        // The workbook gets the grid's text, and the open formats get the stored value of the
        // mapped field.
        if (form == CellForm::Shown)
          cells.push_back(
              WorkbookCell(kGridColumns[column].field, CellText(record, column, pattern_)));
        else
          cells.push_back(OpenFormatCell(record, OpenFormatField(column)));
      }
      return visit(cells);
    });
  }

 private:
  RecordResult& result_;
  std::vector<std::size_t> columns_;
  std::string pattern_;
};

}  // namespace

std::unique_ptr<ExportSource> RecordsSource(RecordResult& result, const ColumnVisibility& visible,
                                            std::string shortDatePattern) {
  return std::make_unique<Records>(result, visible, std::move(shortDatePattern));
}

ExportEnd ExportTable(ExportSource& source, const ExportSettings& settings, FileWriter& file,
                      const std::function<bool(int percent)>& progress) {
  const std::int64_t rows = source.RowCount();
  std::unique_ptr<RowSink> sink = SinkFor(settings, source, file);
  std::int64_t written = 0;
  bool stopped = false;
  source.ForEach(sink->Form(), [&](const std::vector<ExportCell>& cells) {
    // Stops at the counted rows even if the source has more, and stops once the sink fails. With
    // no rows, this returns before the percentage is ever divided.
    if (written == rows || !sink->Ok()) return false;
    // Progress is asked at rows 0, 1024, 2048 and so on; with 5000 rows, row 2048 reports 40.
    if (written % kRowsPerProgressCall == 0 && !progress(static_cast<int>(written * 100 / rows))) {
      stopped = true;
      return false;
    }
    sink->Add(cells);
    ++written;
    return true;
  });
  // A cancelled export skips Finish and Commit, so the file stays uncommitted.
  if (stopped) return ExportEnd::Cancelled;
  // Commit runs only when the sink finished without failure.
  return sink->Finish() && file.Commit() ? ExportEnd::Written : ExportEnd::Failed;
}

}  // namespace tallyra::ledgerly
