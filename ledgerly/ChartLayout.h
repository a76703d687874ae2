#pragma once
// Where the chart's bars and allowance line go in a plot area, in pixels
// (y grows downwards), for painting and for finding the bar under the mouse.

#include <optional>
#include <vector>

#include "ledgerly/Chart.h"

namespace tallyra::ledgerly {

struct PixelRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct BarPlace {
  PixelRect whole;  // the whole bar; empty (top == bottom) for a zero
  // Traffic: received is drawn from `split` down, sent above it; time: the
  // whole bar is one colour and split == whole.top.
  int split = 0;
  // The slot the bar stands in, the full height of the plot: what the mouse hits.
  PixelRect slot;
};

struct ChartPlaces {
  std::vector<BarPlace> bars;
  std::optional<int> allowanceY;
};

// Each bar stands in an equal slice of `plot`, scaled so that ScaleTop
// reaches the plot's top.
ChartPlaces PlaceBars(const Chart& chart, const PixelRect& plot);

// The bar whose slot holds the point; -1 for none.
int BarAt(const ChartPlaces& places, int x, int y);

}  // namespace tallyra::ledgerly
