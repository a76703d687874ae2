/*
 * Chooses an export format from the file name's extension, falling back to the dialog's filter.
 */
#include "ledgerly/ExportFormat.h"

#include "common/AsciiCase.h"

namespace tallyra::ledgerly {

ExportFormat ExportFormatFor(std::string_view path, int filterIndex) {
  // With no slash, npos + 1 wraps to 0 and the whole path is the name, so a dot in a folder name
  // is never taken.
  std::string_view name = path.substr(path.find_last_of("/\\") + 1);
  std::size_t dot = name.rfind('.');
  if (dot != std::string_view::npos) {
    // "*.csv" without its star.
    for (const ExportFilter& filter : kExportFilters)
      if (EqualsIgnoringAsciiCase(name.substr(dot), filter.pattern.substr(1))) return filter.format;
  }
  // An index out of range, such as 0, falls through to .xls.
  if (filterIndex >= 1 && filterIndex <= static_cast<int>(kExportFilters.size()))
    return kExportFilters[filterIndex - 1].format;
  return ExportFormat::Xls;
}

}  // namespace tallyra::ledgerly
