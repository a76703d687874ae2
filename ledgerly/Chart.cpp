/*
 * Builds the chart pane's content from summed days and turns it into scale figures, labels and
 * text. ChartOf chooses day bars or billing-month bars and the allowance; the other functions read
 * the Chart it returns, and StepBar moves a keyboard selection among its bars.
 */
#include "ledgerly/Chart.h"

#include <algorithm>

#include "ledgerly/MonthSummary.h"
#include "ledgerly/TotalsText.h"

namespace tallyra::ledgerly {

Chart ChartOf(const std::vector<DaySum>& days, const std::optional<DaySpan>& span, int billingDay,
              ChartMeasure measure, const Allowance& allowance) {
  Chart chart{measure, {}, false, std::nullopt};
  // With neither a span nor any days, shown stays default, a span of 0 days, so the day branch
  // runs.
  DaySpan shown{};
  if (span) {
    shown = *span;
  } else if (!days.empty()) {
    shown = {days.front().day, days.back().day.AddDays(1)};
  }
  // end is exclusive, so a span of 62 days still gets daily bars, while 63 days switch to billing
  // months.
  if (shown.end.Value() - shown.first.Value() <= kMaxDayBars) {
    chart.bars = ByDay(days, shown.first, shown.end);
    return chart;
  }
  // When ByBillingMonth gives no value, the chart has no bars but is still marked as months.
  chart.bars = ByBillingMonth(days, billingDay, shown).value_or(std::vector<PeriodSums>{});
  chart.months = true;
  // Converted to BarValue's units: 10 hours gives 36000 seconds, and 2 megabytes gives 2097152
  // bytes.
  if (measure == ChartMeasure::Time && allowance.hours)
    chart.allowance = static_cast<double>(*allowance.hours) * 3600;
  if (measure == ChartMeasure::Traffic && allowance.megabytes)
    chart.allowance = static_cast<double>(*allowance.megabytes) * 1048576;
  return chart;
}

double BarValue(const PeriodSums& bar, ChartMeasure measure) {
  return measure == ChartMeasure::Time ? static_cast<double>(bar.sums.seconds)
                                       : bar.sums.received + bar.sums.sent;
}

double ScaleTop(const Chart& chart) {
  // Starting from the allowance keeps its line inside the scale when every bar is lower.
  double top = chart.allowance.value_or(0);
  for (const PeriodSums& bar : chart.bars) top = std::max(top, BarValue(bar, chart.measure));
  return top;
}

std::string ScaleText(double value, ChartMeasure measure) {
  return measure == ChartMeasure::Time ? TotalDurationText(static_cast<std::int64_t>(value))
                                       : TotalAmountText(value);
}

std::string BarLabel(const Chart& chart, std::size_t bar) {
  const PeriodSums& period = chart.bars.at(bar);
  return chart.months ? SummaryCellText(period, 0) : FormatDateTime(period.start, "MM-dd");
}

std::string BarFigures(const Chart& chart, std::size_t bar) {
  const PeriodSums& period = chart.bars.at(bar);
  // end is exclusive, so the last day of the month is end minus one.
  std::string when = chart.months ? SummaryCellText(period, 0) + "（" + IsoDate(period.start) +
                                        "至" + IsoDate(period.end.AddDays(-1)) + "）"
                                  : IsoDate(period.start);
  const Totals& sums = period.sums;
  return when + "：上网 " + std::to_string(sums.count) + " 次，实际上网 " +
         TotalDurationText(sums.seconds) + "，按分计时 " + TotalDurationText(sums.minutes * 60) +
         "，接收 " + TotalAmountText(sums.received) + "，发送 " + TotalAmountText(sums.sent);
}

int StepBar(int current, int count, ChartKey key) {
  if (count <= 0) return -1;
  switch (key) {
    case ChartKey::Home:
      return 0;
    case ChartKey::End:
      return count - 1;
    case ChartKey::Left:
      // With no bar chosen, Left starts at the last bar and Right at the first; neither wraps past
      // the ends.
      return current < 0 ? count - 1 : std::max(0, current - 1);
    case ChartKey::Right:
      return current < 0 ? 0 : std::min(count - 1, current + 1);
  }
  return current;
}

}  // namespace tallyra::ledgerly
