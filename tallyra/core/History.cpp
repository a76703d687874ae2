/*
 * Builds and reads History lines: a key from the month end, a value of duration and byte totals
 * joined by '|', and back into list rows.
 */
#include "tallyra/core/History.h"

#include <vector>

#include "tallyra/core/Formatters.h"

namespace tallyra::core {
namespace {

// Empty pieces are skipped: "a||b|" gives {a, b}, so doubled or trailing separators never make
// empty columns.
std::vector<std::string> SplitDroppingEmpty(std::string_view text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t pos = 0; pos <= text.size(); ++pos) {
    if (pos == text.size() || text[pos] == separator) {
      if (pos > start) parts.emplace_back(text.substr(start, pos - start));
      start = pos + 1;
    }
  }
  return parts;
}

}  // namespace

std::string HistoryKey(LocalDateTime monthEnd) {
  return FormatDateTime(monthEnd, "yyyy'年'MM'月'");
}

std::string HistoryValue(std::int64_t seconds, std::int64_t bytesIn, std::int64_t bytesOut) {
  return FormatDuration(seconds) + "|" + FormatBytes(static_cast<double>(bytesIn)) + "|" +
         FormatBytes(static_cast<double>(bytesOut));
}

std::optional<HistoryRow> HistoryRowOf(std::string_view key, std::string_view value) {
  // Key and value are rejoined and split on '=', so an empty key makes the value the caption; only
  // the first two pieces are used.
  auto parts = SplitDroppingEmpty(std::string(key) + "=" + std::string(value), '=');
  if (parts.empty()) return std::nullopt;
  HistoryRow row{parts[0], {}};
  const std::string rest = parts.size() > 1 ? parts[1] : std::string();
  auto columns = SplitDroppingEmpty(rest, '|');
  if (columns.size() == 3)
    row.columns = std::move(columns);
  else
    row.columns = {rest};
  return row;
}

}  // namespace tallyra::core
