/*
 * Checks how grid cells turn record fields into text and how column widths fill the space they are
 * given.
 */
#include "ledgerly/GridColumns.h"

#include <gtest/gtest.h>

#include <numeric>

namespace tallyra::ledgerly {
namespace {

TEST(GridColumns, CellsShowDatesInThePatternAndTimesAsHoursMinutesSeconds) {
  Record record;
  record[Field::Date] = "2004-03-09";
  record[Field::BeginTime] = "2004-03-09 23:05:07.250";
  record[Field::DeviceName] = "调制解调器";
  // Column 2 formats the date by the pattern, dropping leading zeros, and column 4 keeps only the
  // begin time's hours, minutes and seconds.
  EXPECT_EQ(CellText(record, 2, "yyyy-M-d"), "2004-3-9");
  EXPECT_EQ(CellText(record, 4, "yyyy-M-d"), "23:05:07");
  EXPECT_EQ(CellText(record, 9, "yyyy-M-d"), "调制解调器");
  record[Field::EndTime] = "not a time";
  EXPECT_EQ(CellText(record, 5, "yyyy-M-d"), "not a time");
}

TEST(GridColumns, WidthsStretchToFillButNeverShrink) {
  ColumnVisibility visible{};
  visible[1] = visible[3] = true;  // 80 + 190
  // The defaults 80 and 190 total 270, so 540 doubles both; a narrower width keeps the defaults,
  // and a hidden column stays 0.
  auto stretched = FittedWidths(visible, 540);
  EXPECT_EQ(stretched[1], 160);
  EXPECT_EQ(stretched[3], 380);
  EXPECT_EQ(std::accumulate(stretched.begin(), stretched.end(), 0), 540);
  EXPECT_EQ(FittedWidths(visible, 100)[3], 190);
  EXPECT_EQ(FittedWidths(visible, 541)[0], 0);
}

}  // namespace
}  // namespace tallyra::ledgerly
