#pragma once
// The receive and send rates of the last 60 seconds, worked out from the
// detector's traffic totals that the main window reads at each tick, and
// the scale the graph draws them against.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "tallyra/detector/TrafficTotals.h"

namespace tallyra::netviews {

struct SpeedScale {
  double bytesPerSecond = 0;  // the top of the graph
  std::string text;           // "5 KB/s"
};

// The smallest step of 1, 2 or 5 times a power of ten, in KB, MB or GB per
// second, that is at least `peak`; never below 1 KB/s.
SpeedScale ScaleFor(double peak);

class SpeedHistory {
 public:
  static constexpr std::uint32_t kSpanMs = 60000;

  struct Point {
    std::uint32_t ageMs;  // before the newest sample
    double inPerSecond;
    double outPerSecond;
  };

  // The totals as read at tick count `tickMs` (milliseconds, wrapping). The
  // first reading only sets the base; totals that went back count as nothing.
  void AddSample(std::uint32_t tickMs, const detector::TrafficTotals& totals);

  // Oldest first, none older than kSpanMs.
  std::deque<Point> Points() const;
  SpeedScale Scale() const;

 private:
  struct Rate {
    std::uint32_t tickMs;
    double inPerSecond;
    double outPerSecond;
  };
  struct Reading {
    std::uint32_t tickMs;
    detector::TrafficTotals totals;
  };
  std::optional<Reading> last_;
  std::deque<Rate> rates_;
};

}  // namespace tallyra::netviews
