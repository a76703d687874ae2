/*
 * Formats a record's field for a grid cell, and spreads the visible columns' design widths over
 * the grid's width.
 */
#include "ledgerly/GridColumns.h"

#include "common/LocalDateTime.h"

namespace tallyra::ledgerly {

std::string CellText(const Record& record, std::size_t column, std::string_view shortDatePattern) {
  Field field = kGridColumns[column].field;
  const std::string& stored = record[field];
  std::string_view pattern;
  if (field == Field::Date) pattern = shortDatePattern;
  if (field == Field::BeginTime || field == Field::EndTime) pattern = "HH:mm:ss";
  // An empty shortDatePattern leaves dates as stored, and date-times that do not parse stay as
  // stored too.
  if (pattern.empty()) return stored;
  auto value = tallyra::ParseIsoDateTime(stored);
  return value ? tallyra::FormatDateTime(*value, pattern) : stored;
}

std::array<int, kColumnCount> FittedWidths(const ColumnVisibility& visible, int available) {
  int design = 0;
  for (std::size_t i = 0; i < kColumnCount; ++i)
    if (visible[i]) design += kGridColumns[i].width;
  std::array<int, kColumnCount> widths{};
  // When the design widths already fill the space, visible columns keep them and hidden ones get
  // 0.
  if (design >= available) {
    for (std::size_t i = 0; i < kColumnCount; ++i)
      widths[i] = visible[i] ? kGridColumns[i].width : 0;
    return widths;
  }
  int given = 0;
  std::size_t last = 0;
  for (std::size_t i = 0; i < kColumnCount; ++i) {
    if (!visible[i]) continue;
    // Scaled by integer division, with the rounding loss going to the last visible column. For
    // example, widths 60 and 80 in 300 pixels give 128 and 171, and the last becomes 172.
    widths[i] = kGridColumns[i].width * available / design;
    given += widths[i];
    last = i;
  }
  widths[last] += available - given;
  return widths;
}

}  // namespace tallyra::ledgerly
