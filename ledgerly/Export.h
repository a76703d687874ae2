#pragma once
// The current result as an Excel workbook: the visible columns' titles,
// then one row per record as the grid shows it. A result longer than a
// sheet continues on further sheets, each starting with the titles.

#include <functional>
#include <string_view>

#include "common/platform/FileSystem.h"
#include "ledgerly/GridColumns.h"

namespace tallyra::ledgerly {

class RecordResult;

enum class ExportEnd { Written, Cancelled, Failed };

// Writes the result's rows, as many as it counts, row by row into `file`
// and commits it. `progress` is told the percentage written now and then
// and returns false to stop; then the file is left uncommitted. Throws
// tallyra::sqlite::DatabaseError.
ExportEnd ExportWorkbook(RecordResult& result, const ColumnVisibility& visible,
                         std::string_view shortDatePattern, FileWriter& file,
                         const std::function<bool(int percent)>& progress);

}  // namespace tallyra::ledgerly
