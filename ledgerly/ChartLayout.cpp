/*
 * Turns a Chart into pixel rectangles. PlaceBars scales every bar against ScaleTop into equal
 * slots across the plot, and BarAt maps a mouse point back to the index of the slot holding it.
 */
#include "ledgerly/ChartLayout.h"

#include <algorithm>
#include <cmath>

namespace tallyra::ledgerly {

ChartPlaces PlaceBars(const Chart& chart, const PixelRect& plot) {
  ChartPlaces places;
  const int count = static_cast<int>(chart.bars.size());
  const int width = plot.right - plot.left, height = plot.bottom - plot.top;
  if (count == 0 || width <= 0 || height <= 0) return places;
  const double top = ScaleTop(chart);
  auto heightOf = [&](double value) {
    return top > 0 ? static_cast<int>(std::lround(value / top * height)) : 0;
  };
  for (int i = 0; i < count; ++i) {
    // Integer division spreads the leftover pixels over the slots: a width of 10 and 3 bars give
    // slots 0–3, 3–6 and 6–10.
    const int left = plot.left + i * width / count, right = plot.left + (i + 1) * width / count;
    // A gap of a fifth of the slot either side, while the slot has room for it.
    const int gap = (right - left) >= 5 ? (right - left) / 5 : 0;
    const PeriodSums& bar = chart.bars[i];
    const int barTop = plot.bottom - heightOf(BarValue(bar, chart.measure));
    // A slot under a pixel wide, when bars outnumber pixels, still gets a bar one pixel wide.
    BarPlace place{{left + gap, barTop, std::max(left + gap + 1, right - gap), plot.bottom},
                   barTop,
                   {left, plot.top, right, plot.bottom}};
    if (chart.measure == ChartMeasure::Traffic)
      place.split = std::max(barTop, plot.bottom - heightOf(bar.sums.received));
    places.bars.push_back(place);
  }
  if (chart.allowance && top > 0) places.allowanceY = plot.bottom - heightOf(*chart.allowance);
  return places;
}

int BarAt(const ChartPlaces& places, int x, int y) {
  for (std::size_t i = 0; i < places.bars.size(); ++i) {
    const PixelRect& slot = places.bars[i].slot;
    if (x >= slot.left && x < slot.right && y >= slot.top && y < slot.bottom)
      return static_cast<int>(i);
  }
  return -1;
}

}  // namespace tallyra::ledgerly
