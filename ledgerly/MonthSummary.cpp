/*
 * Builds the monthly summary. MonthSummary groups per-day sums into billing months through
 * ByBillingMonth and reverses them so the newest comes first. SummaryCellText renders one month's
 * column for the grid, and SummaryStoredCells gives plain values for other programs. Summary wraps
 * the months as an ExportSource and picks one of those two forms for each row. Column indexes 0..5
 * follow kSummaryColumns throughout.
 */
#include "ledgerly/MonthSummary.h"

#include <algorithm>

#include "ledgerly/TotalsText.h"

namespace tallyra::ledgerly {

std::optional<std::vector<PeriodSums>> MonthSummary(const std::vector<DaySum>& days,
                                                    int billingDay) {
  auto months = ByBillingMonth(days, billingDay);
  // Reverses only when months were produced; nullopt for a bad billing day passes through
  // unchanged.
  if (months) std::ranges::reverse(*months);
  return months;
}

std::string SummaryCellText(const PeriodSums& month, std::size_t column) {
  const Totals& sums = month.sums;
  switch (column) {
    case 0:
      // The month is named from end, the day after the period's last day, so a period ending at
      // 2004-03-21 00:00 shows as 2004年03月.
      return FormatDateTime(month.end, "yyyy'年'MM'月'");
    case 1:
      return std::to_string(sums.count);
    case 2:
      // Billed minutes are shown as a duration by turning them into seconds: 3 minutes become
      // 00:03:00.
      return TotalDurationText(sums.minutes * 60);
    case 3:
      return TotalDurationText(sums.seconds);
    case 4:
      return TotalAmountText(sums.received);
    case 5:
      return TotalAmountText(sums.sent);
  }
  // Any column past 5 gives an empty text.
  return {};
}

namespace {

class Summary : public ExportSource {
 public:
  explicit Summary(std::vector<PeriodSums> months) : months_(std::move(months)) {}
  std::int64_t RowCount() const override { return static_cast<std::int64_t>(months_.size()); }
  std::vector<JsonColumn> Columns() const override {
    std::vector<JsonColumn> columns;
    for (const SummaryColumn& column : kSummaryColumns)
      columns.push_back({column.name, column.title});
    return columns;
  }
  void ForEach(CellForm form,
               const std::function<bool(const std::vector<ExportCell>&)>& visit) override {
    std::vector<ExportCell> cells;
    for (const PeriodSums& month : months_) {
      // The stored form takes the plain values. Otherwise the grid's texts are used, except column
      // 1.
      if (form == CellForm::Stored) {
        cells = SummaryStoredCells(month);
      } else {
        cells.clear();
        for (std::size_t column = 0; column < kSummaryColumns.size(); ++column) {
          // The count as a number, so the spreadsheet can sum it.
          if (column == 1)
            cells.emplace_back(static_cast<double>(month.sums.count));
          else
            cells.emplace_back(SummaryCellText(month, column));
        }
      }
      // A false from visit stops the walk after this row.
      if (!visit(cells)) return;
    }
  }

 private:
  std::vector<PeriodSums> months_;
};

}  // namespace

std::unique_ptr<ExportSource> SummarySource(std::vector<PeriodSums> months) {
  return std::make_unique<Summary>(std::move(months));
}

std::vector<ExportCell> SummaryStoredCells(const PeriodSums& month) {
  const Totals& sums = month.sums;
  return {FormatDateTime(month.end, "yyyy-MM"),
          static_cast<double>(sums.count),
          static_cast<double>(sums.minutes),
          static_cast<double>(sums.seconds),
          sums.received,
          sums.sent};
}

}  // namespace tallyra::ledgerly
