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

constexpr std::int64_t kRowsPerSheet = XlsWriter::kMaxRows - 1;  // below the titles
constexpr std::int64_t kRowsPerProgressCall = 1024;

std::optional<double> NumberOf(const std::string& text) {
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc() && end == text.data() + text.size()) return value;
  return std::nullopt;
}

// Whole-number fields go out as numbers, so the spreadsheet can sum them.
ExportCell WorkbookCell(Field field, std::string text) {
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
      if (auto number = NumberOf(stored)) return *number;
      return stored;
    case Field::BeginTime:
    case Field::EndTime:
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
  virtual void Add(const Record& record) = 0;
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
  const std::int64_t sheets = rows == 0 ? 1 : (rows + kRowsPerSheet - 1) / kRowsPerSheet;
  for (std::int64_t i = 1; i <= sheets; ++i) names.push_back("Sheet" + std::to_string(i));
  return names;
}

class WorkbookSink : public RowSink {
 public:
  WorkbookSink(const ExportSettings& settings, std::int64_t rows, FileWriter& file)
      : columns_(VisibleColumns(settings.visible)),
        pattern_(settings.shortDatePattern),
        book_(file, SheetNames(rows)) {
    for (std::size_t column : columns_)
      titles_.emplace_back(std::string(kGridColumns[column].title));
    book_.StartSheet();
    book_.AddRow(titles_);
  }
  void Add(const Record& record) override {
    cells_.clear();
    for (std::size_t column : columns_)
      cells_.push_back(
          WorkbookCell(kGridColumns[column].field, CellText(record, column, pattern_)));
    if (book_.RowsInSheet() == XlsWriter::kMaxRows) {
      book_.StartSheet();
      book_.AddRow(titles_);
    }
    book_.AddRow(cells_);
  }
  bool Ok() const override { return book_.Ok(); }
  bool Finish() override { return book_.Finish(); }

 private:
  std::vector<std::size_t> columns_;
  std::string pattern_;
  XlsWriter book_;
  std::vector<ExportCell> titles_, cells_;
};

// The open formats' row: the visible columns' stored values.
class OpenFormatRow {
 public:
  explicit OpenFormatRow(const ColumnVisibility& visible) : columns_(VisibleColumns(visible)) {}
  const std::vector<ExportCell>& Of(const Record& record) {
    cells_.clear();
    for (std::size_t column : columns_)
      cells_.push_back(OpenFormatCell(record, OpenFormatField(column)));
    return cells_;
  }
  const std::vector<std::size_t>& Columns() const { return columns_; }

 private:
  std::vector<std::size_t> columns_;
  std::vector<ExportCell> cells_;
};

class CsvSink : public RowSink {
 public:
  CsvSink(const ExportSettings& settings, FileWriter& file) : row_(settings.visible), csv_(file) {
    std::vector<ExportCell> titles;
    for (std::size_t column : row_.Columns())
      titles.emplace_back(std::string(kGridColumns[column].title));
    csv_.AddRow(titles);
  }
  void Add(const Record& record) override { csv_.AddRow(row_.Of(record)); }
  bool Ok() const override { return csv_.Ok(); }
  bool Finish() override { return csv_.Finish(); }

 private:
  OpenFormatRow row_;
  CsvWriter csv_;
};

std::vector<JsonColumn> JsonColumns(const std::vector<std::size_t>& columns) {
  std::vector<JsonColumn> named;
  for (std::size_t column : columns)
    named.push_back(
        {tallyra::session_table::kColumns[static_cast<int>(OpenFormatField(column))].name,
         kGridColumns[column].title});
  return named;
}

class JsonSink : public RowSink {
 public:
  JsonSink(const ExportSettings& settings, FileWriter& file)
      : row_(settings.visible), json_(file, settings.exported, JsonColumns(row_.Columns())) {}
  void Add(const Record& record) override { json_.AddRow(row_.Of(record)); }
  bool Ok() const override { return json_.Ok(); }
  bool Finish() override { return json_.Finish(); }

 private:
  OpenFormatRow row_;
  JsonWriter json_;
};

std::unique_ptr<RowSink> SinkFor(const ExportSettings& settings, std::int64_t rows,
                                 FileWriter& file) {
  switch (settings.format) {
    case ExportFormat::Csv:
      return std::make_unique<CsvSink>(settings, file);
    case ExportFormat::Json:
      return std::make_unique<JsonSink>(settings, file);
    case ExportFormat::Xls:
      break;
  }
  return std::make_unique<WorkbookSink>(settings, rows, file);
}

}  // namespace

ExportEnd ExportRecords(RecordResult& result, const ExportSettings& settings, FileWriter& file,
                        const std::function<bool(int percent)>& progress) {
  const std::int64_t rows = result.RowCount();
  std::unique_ptr<RowSink> sink = SinkFor(settings, rows, file);
  std::int64_t written = 0;
  bool stopped = false;
  result.ForEach([&](const Record& record) {
    if (written == rows || !sink->Ok()) return false;
    if (written % kRowsPerProgressCall == 0 && !progress(static_cast<int>(written * 100 / rows))) {
      stopped = true;
      return false;
    }
    sink->Add(record);
    ++written;
    return true;
  });
  if (stopped) return ExportEnd::Cancelled;
  return sink->Finish() && file.Commit() ? ExportEnd::Written : ExportEnd::Failed;
}

}  // namespace tallyra::ledgerly
