#pragma once
// The chart pane's content: one bar per day of a view up to 62 days long,
// else one per billing month, showing the time online or the traffic
// (received and sent stacked); over billing months the allowance as a line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ledgerly/PeriodSums.h"
#include "ledgerly/Views.h"

namespace tallyra::ledgerly {

enum class ChartMeasure { Time, Traffic };

inline constexpr int kMaxDayBars = 62;

// The allowance as Tallyra.ini's [Options] sets it: TimeLimit in hours and
// TrafficLimit in megabytes, each only when the key holds a number above 0.
struct Allowance {
  std::optional<std::int64_t> hours;
  std::optional<std::int64_t> megabytes;
};

struct Chart {
  ChartMeasure measure = ChartMeasure::Time;
  std::vector<PeriodSums> bars;
  bool months = false;
  // In the measure's unit (seconds or bytes); only over billing months.
  std::optional<double> allowance;
};

// The chart of the rows summed in `days` (oldest first), taken from `span`,
// or from the days holding rows when every day's are. No bars when the view
// needs billing months and the billing day is not 1..31.
Chart ChartOf(const std::vector<DaySum>& days, const std::optional<DaySpan>& span, int billingDay,
              ChartMeasure measure, const Allowance& allowance);

// The bar's height in the measure's unit: seconds online, or bytes
// received and sent.
double BarValue(const PeriodSums& bar, ChartMeasure measure);
// The top of the scale: the highest bar or the allowance, whichever is more.
double ScaleTop(const Chart& chart);
// A value of the measure as the scale shows it ("12:30:00", "1.5GB").
std::string ScaleText(double value, ChartMeasure measure);

// The label under a bar: "03-10" for a day, "2004年03月" for a billing month.
std::string BarLabel(const Chart& chart, std::size_t bar);
// A bar's figures, for the status bar and the tip, e.g.
// "2004-03-10：上网 3 次，实际上网 01:02:05，按分计时 01:03:00，接收 1.5GB，发送 2KB".
std::string BarFigures(const Chart& chart, std::size_t bar);

enum class ChartKey { Left, Right, Home, End };
// The bar a key moves to from `current` (-1: none yet) among `count` bars;
// -1 when there are none.
int StepBar(int current, int count, ChartKey key);

}  // namespace tallyra::ledgerly
