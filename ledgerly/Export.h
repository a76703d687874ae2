#pragma once
// The current result as an Excel workbook: the visible columns' titles,
// then one row per record as the grid shows it. A result longer than a
// sheet continues on further sheets, each starting with the titles.

#include <string>
#include <string_view>

#include "ledgerly/GridColumns.h"

namespace tallyra::ledgerly {

class RecordResult;

std::string ExportWorkbook(RecordResult& result, const ColumnVisibility& visible,
                           std::string_view shortDatePattern);

}  // namespace tallyra::ledgerly
