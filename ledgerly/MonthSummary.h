#pragma once
// "按月汇总": one row per billing month, newest first, with the month's
// session count, billed and online time and bytes received and sent.

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ledgerly/Export.h"
#include "ledgerly/ExportCell.h"
#include "ledgerly/PeriodSums.h"

namespace tallyra::ledgerly {

struct SummaryColumn {
  std::string_view title;  // the grid's heading
  std::string_view name;   // the key of the column's value in a JSON row
};

inline constexpr std::array<SummaryColumn, 6> kSummaryColumns = {{
    {"结帐月", "Month"},
    {"上网次数", "Rows"},
    {"按分计时", "UseMin"},
    {"实际上网时长", "UseTimeI"},
    {"接收", "RecByteI"},
    {"发送", "SentByteI"},
}};

// The summary's rows: the billing months of `days`, newest first; nullopt
// when the billing day is not 1..31.
std::optional<std::vector<PeriodSums>> MonthSummary(const std::vector<DaySum>& days,
                                                    int billingDay);

// The text the grid shows. The month is named as the tray program's
// history names it, by the month its end falls in ("2004年03月"); times as
// "hh:mm:ss", bytes as amounts ("1.5GB").
std::string SummaryCellText(const PeriodSums& month, std::size_t column);

// The row for other programs: the month as "YYYY-MM" (the same month as the
// grid's), the count, minutes, seconds and bytes as plain numbers.
std::vector<ExportCell> SummaryStoredCells(const PeriodSums& month);

// The summary's rows for an export.
std::unique_ptr<ExportSource> SummarySource(std::vector<PeriodSums> months);

}  // namespace tallyra::ledgerly
