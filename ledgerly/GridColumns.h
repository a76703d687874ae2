#pragma once
// The grid's twelve columns and how each shows its field.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "ledgerly/Record.h"

namespace tallyra::ledgerly {

enum class Align { Left, Centre };

struct GridColumn {
  Field field;
  std::string_view title;
  int width;  // design width in pixels
  Align align;
};

inline constexpr int kDefaultColumnWidth = 64;
inline constexpr std::size_t kColumnCount = 12;
inline constexpr std::array<GridColumn, kColumnCount> kGridColumns = {{
    {Field::ID, "记录号", 60, Align::Left},
    {Field::UserName, "用户", 80, Align::Centre},
    {Field::Date, "日期", 65, Align::Centre},
    {Field::NetName, "连接名称", 190, Align::Left},
    {Field::BeginTime, "开始时间", 80, Align::Centre},
    {Field::EndTime, "结束时间", 80, Align::Centre},
    {Field::UseTimeS, "使用时间", 90, Align::Centre},
    {Field::UseMin, "分钟", kDefaultColumnWidth, Align::Centre},
    {Field::ClientIP, "上网IP", kDefaultColumnWidth, Align::Centre},
    {Field::DeviceName, "设备名称", 280, Align::Left},
    {Field::RecByteS, "接收数据量", 100, Align::Centre},
    {Field::SentByteS, "发送数据量", 100, Align::Centre},
}};

using ColumnVisibility = std::array<bool, kColumnCount>;

// The text the grid shows: dates in the short date pattern, the begin and
// end times as "hh:nn:ss", everything else as stored.
std::string CellText(const Record& record, std::size_t column, std::string_view shortDatePattern);

// The visible columns' design widths stretched to fill `available` pixels;
// never narrower than designed (the grid scrolls instead).
std::array<int, kColumnCount> FittedWidths(const ColumnVisibility& visible, int available);

}  // namespace tallyra::ledgerly
