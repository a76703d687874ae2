#pragma once
// The current view written to a file in one of the export formats: the
// columns' titles (or names), then one row per row of the view.
// - .xls: an Excel workbook with the cells as the grid shows them; a result
//   longer than a sheet continues on further sheets, each starting with the
//   titles.
// - .csv and .json: the stored values for other programs: date-times as
//   "YYYY-MM-DD HH:MM:SS", days as "YYYY-MM-DD", and the time online and the
//   bytes received and sent as plain numbers of seconds and bytes.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/platform/FileSystem.h"
#include "ledgerly/ExportCell.h"
#include "ledgerly/ExportFormat.h"
#include "ledgerly/GridColumns.h"
#include "ledgerly/JsonWriter.h"

namespace tallyra::ledgerly {

class RecordResult;

enum class ExportEnd { Written, Cancelled, Failed };

// A row's cells as the grid shows them (the workbook), or as stored for
// other programs (CSV and JSON).
enum class CellForm { Shown, Stored };

// A table an export writes.
class ExportSource {
 public:
  virtual ~ExportSource() = default;
  virtual std::int64_t RowCount() const = 0;
  // The titles head the workbook and the CSV; the JSON keys its rows by name.
  virtual std::vector<JsonColumn> Columns() const = 0;
  // The rows in order as cells of `form`, one per column, until `visit`
  // returns false. Throws tallyra::sqlite::DatabaseError.
  virtual void ForEach(CellForm form,
                       const std::function<bool(const std::vector<ExportCell>&)>& visit) = 0;
};

// The result's records in the visible columns; days in the workbook as the
// grid shows them, with `shortDatePattern`.
std::unique_ptr<ExportSource> RecordsSource(RecordResult& result, const ColumnVisibility& visible,
                                            std::string shortDatePattern);

struct ExportSettings {
  ExportFormat format = ExportFormat::Xls;
  std::string exported;  // the JSON's "exported": now, in ISO 8601
};

// Writes the source's rows, as many as it counts, row by row into `file`
// and commits it. `progress` is told the percentage written now and then
// and returns false to stop; then the file is left uncommitted. Throws
// tallyra::sqlite::DatabaseError.
ExportEnd ExportTable(ExportSource& source, const ExportSettings& settings, FileWriter& file,
                      const std::function<bool(int percent)>& progress);

}  // namespace tallyra::ledgerly
