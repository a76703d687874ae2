#pragma once
// The current result written to a file in one of the export formats: the
// visible columns' titles (or names), then one row per record.
// - .xls: an Excel workbook with the cells as the grid shows them; a result
//   longer than a sheet continues on further sheets, each starting with the
//   titles.
// - .csv and .json: the stored values for other programs: date-times as
//   "YYYY-MM-DD HH:MM:SS", days as "YYYY-MM-DD", and the time online and the
//   bytes received and sent as plain numbers of seconds and bytes.

#include <functional>
#include <string>

#include "common/platform/FileSystem.h"
#include "ledgerly/ExportFormat.h"
#include "ledgerly/GridColumns.h"

namespace tallyra::ledgerly {

class RecordResult;

enum class ExportEnd { Written, Cancelled, Failed };

struct ExportSettings {
  ExportFormat format = ExportFormat::Xls;
  ColumnVisibility visible{};
  std::string shortDatePattern;  // the workbook's days, as the grid shows them
  std::string exported;          // the JSON's "exported": now, in ISO 8601
};

// Writes the result's rows, as many as it counts, row by row into `file`
// and commits it. `progress` is told the percentage written now and then
// and returns false to stop; then the file is left uncommitted. Throws
// tallyra::sqlite::DatabaseError.
ExportEnd ExportRecords(RecordResult& result, const ExportSettings& settings, FileWriter& file,
                        const std::function<bool(int percent)>& progress);

}  // namespace tallyra::ledgerly
