// The chart's bars, scale, allowance line, figures and keyboard walk.
#include "ledgerly/Chart.h"

#include <gtest/gtest.h>

#include "ledgerly/ChartLayout.h"

namespace tallyra::ledgerly {
namespace {

// Every string passed in must parse, since the result is dereferenced unchecked.
LocalDateTime Day(const std::string& iso) { return *ParseIsoDateTime(iso); }

DaySum Sum(const std::string& day, std::int64_t seconds, double received = 0, double sent = 0) {
  // Count 1, then the seconds, then minutes rounded up by (seconds + 59) / 60, so 3600 gives 60,
  // then received and sent bytes.
  return {Day(day), {1, seconds, (seconds + 59) / 60, received, sent}};
}

// Span ends are exclusive: 1 January to 3 March 2004 is 62 days, giving 62 day bars, while ending
// on 4 March switches to three billing months from the 21st.
TEST(Chart, DaysForSpansUpTo62DaysElseBillingMonthsWithTheAllowanceWhenSet) {
  std::vector<DaySum> days = {Sum("2004-01-05", 3600), Sum("2004-03-20", 7200)};
  // The line is the allowance in the chart's unit, 50 × 3600 = 180000 seconds or 2048 × 1048576
  // bytes, and it is absent when that measure's allowance is unset.
  const Allowance both{50, 2048};
  struct Case {
    std::optional<DaySpan> span;
    ChartMeasure measure;
    Allowance allowance;
    std::size_t bars;
    bool months;
    std::optional<double> line;
  } cases[] = {
      {DaySpan{Day("2004-01-01"), Day("2004-03-03")}, ChartMeasure::Time, both, 62, false, {}},
      {DaySpan{Day("2004-01-01"), Day("2004-03-04")}, ChartMeasure::Time, both, 3, true, 180000.0},
      {DaySpan{Day("2004-01-01"), Day("2004-03-04")}, ChartMeasure::Traffic, both, 3, true,
       2048.0 * 1048576},
      {DaySpan{Day("2004-01-01"), Day("2004-03-04")}, ChartMeasure::Time, {}, 3, true, {}},
      {DaySpan{Day("2004-01-01"), Day("2004-03-04")}, ChartMeasure::Traffic, {50, {}}, 3, true, {}},
      // Without a span: from the first day with rows to the last.
      {std::nullopt, ChartMeasure::Time, both, 3, true, 180000.0},
      {DaySpan{Day("2004-03-20"), Day("2004-03-21")}, ChartMeasure::Time, both, 1, false, {}},
  };
  for (const Case& c : cases) {
    Chart chart = ChartOf(days, c.span, 21, c.measure, c.allowance);
    EXPECT_EQ(chart.bars.size(), c.bars);
    EXPECT_EQ(chart.months, c.months);
    EXPECT_EQ(chart.allowance, c.line);
  }
  // The first month bar holds 5 January, billed from 21 December.
  Chart months = ChartOf(days, std::nullopt, 21, ChartMeasure::Time, {});
  // The bar for 21 December to 20 January is named for the month it ends in.
  EXPECT_EQ(BarLabel(months, 0), "2004年01月");
  EXPECT_EQ(BarFigures(months, 0),
            "2004年01月（2003-12-21至2004-01-20）：上网 1 次，实际上网 01:00:00，按分计时 "
            "01:00:00，接收 0byte，发送 0byte");
  EXPECT_TRUE(ChartOf(days, std::nullopt, 0, ChartMeasure::Time, {}).bars.empty());
}

TEST(Chart, BarHeightsFollowTheValuesAndTrafficStacksSentOnReceived) {
  std::vector<DaySum> days = {Sum("2004-03-01", 3600, 300, 100), Sum("2004-03-03", 900, 800, 200)};
  Chart chart =
      ChartOf(days, DaySpan{Day("2004-03-01"), Day("2004-03-05")}, 21, ChartMeasure::Traffic, {});
  ASSERT_EQ(chart.bars.size(), 4u);
  EXPECT_EQ(ScaleText(ScaleTop(chart), chart.measure), "1000byte");
  // Each of the four bars gets a 100-pixel slot starting at x 10 and is drawn 60 wide inside it;
  // 400 of 1000 bytes is 40 pixels, so the top is at 60.
  ChartPlaces places = PlaceBars(chart, {10, 0, 410, 100});
  ASSERT_EQ(places.bars.size(), 4u);
  EXPECT_EQ(places.bars[0].whole, (PixelRect{30, 60, 90, 100}));
  EXPECT_EQ(places.bars[0].split, 70);  // 300 of 1000 received
  EXPECT_EQ(places.bars[1].whole.top, 100);
  EXPECT_EQ(places.bars[2].whole.top, 0);
  EXPECT_EQ(places.bars[2].split, 20);
  EXPECT_FALSE(places.allowanceY);
  // Hit tests use the whole slot: x 110 opens slot 1 even though bar 1 is empty, and x 410 lies
  // past the right edge.
  EXPECT_EQ(BarAt(places, 110, 50), 1);
  EXPECT_EQ(BarAt(places, 409, 99), 3);
  EXPECT_EQ(BarAt(places, 410, 50), -1);
  EXPECT_EQ(BarLabel(chart, 2), "03-03");
  EXPECT_EQ(BarFigures(chart, 2),
            "2004-03-03：上网 1 次，实际上网 00:15:00，按分计时 00:15:00，接收 800byte，发送 "
            "200byte");

  // Time, over months, with the allowance above every bar.
  Chart time =
      ChartOf(days, DaySpan{Day("2004-01-01"), Day("2004-04-01")}, 21, ChartMeasure::Time, {2, {}});
  places = PlaceBars(time, {0, 0, 100, 100});
  ASSERT_EQ(places.bars.size(), 4u);        // the span's four billing months
  // 4500 / 7200 of 100 pixels is 62.5, so the top lands at 37; the scale reaches up to the
  // allowance, which puts its line at 0.
  EXPECT_EQ(places.bars[2].whole.top, 37);  // 4500 s of 7200
  EXPECT_EQ(places.bars[3].whole.top, 100);
  EXPECT_EQ(places.allowanceY, 0);
}

TEST(Chart, TheArrowKeysWalkAlongTheBarsAndStopAtTheEnds) {
  // -1 means no selection: Right then picks the first bar and Left the last, and with no bars the
  // selection stays -1.
  EXPECT_EQ(StepBar(-1, 5, ChartKey::Right), 0);
  EXPECT_EQ(StepBar(-1, 5, ChartKey::Left), 4);
  EXPECT_EQ(StepBar(2, 5, ChartKey::Right), 3);
  EXPECT_EQ(StepBar(4, 5, ChartKey::Right), 4);
  EXPECT_EQ(StepBar(0, 5, ChartKey::Left), 0);
  EXPECT_EQ(StepBar(2, 5, ChartKey::Home), 0);
  EXPECT_EQ(StepBar(2, 5, ChartKey::End), 4);
  EXPECT_EQ(StepBar(-1, 0, ChartKey::Right), -1);
}

}  // namespace
}  // namespace tallyra::ledgerly
