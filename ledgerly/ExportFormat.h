#pragma once
// The file formats "导出数据" writes, as the save dialog offers them, and
// which one a chosen file gets.

#include <array>
#include <string_view>

namespace tallyra::ledgerly {

enum class ExportFormat { Xls, Csv, Json };

struct ExportFilter {
  ExportFormat format;
  std::string_view title;    // as the save dialog lists it
  std::string_view pattern;  // the dialog's filter
};

// In the save dialog's order; its filter index 1 is the first.
inline constexpr std::array<ExportFilter, 3> kExportFilters = {{
    {ExportFormat::Xls, "Excel File", "*.xls"},
    {ExportFormat::Csv, "CSV 文件（UTF-8，逗号分隔）(*.csv)", "*.csv"},
    {ExportFormat::Json, "JSON 文件 (*.json)", "*.json"},
}};

// The format of `path`'s own extension (in any letter case) when it names
// one, else that of the dialog's filter `filterIndex` (1-based), else .xls.
ExportFormat ExportFormatFor(std::string_view path, int filterIndex);

}  // namespace tallyra::ledgerly
