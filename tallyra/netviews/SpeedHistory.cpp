/*
 * Turns successive traffic totals into per-second receive and send rates, keeps those of the last
 * kSpanMs, and picks a round top for the graph. AddSample pairs each reading with the one before
 * it, so the first reading gives no rate. Points reports each rate's age against the newest rate.
 * Scale passes the largest rate of either direction to ScaleFor.
 */
#include "tallyra/netviews/SpeedHistory.h"

#include <algorithm>

#include "tallyra/core/TrafficSince.h"

namespace tallyra::netviews {

SpeedScale ScaleFor(double peak) {
  struct Unit {
    double size;
    const char* name;
  };
  // Units are tried smallest first and steps ascend within each unit, so the first fit is the
  // smallest. A peak of 3000 bytes/s passes 1 KB (1024) and 2 KB (2048) and stops at 5 KB (5120),
  // giving "5 KB/s". A zero peak gives 1 KB/s.
  static constexpr Unit kUnits[] = {{1024.0, "KB"}, {1048576.0, "MB"}, {1073741824.0, "GB"}};
  static constexpr int kSteps[] = {1, 2, 5, 10, 20, 50, 100, 200, 500};
  for (const Unit& unit : kUnits) {
    for (int step : kSteps) {
      if (step * unit.size >= peak)
        return {step * unit.size, std::to_string(step) + " " + unit.name + "/s"};
    }
  }
  // Past 500 GB/s the top is the next whole gigabyte above the peak: 600.5 GB/s truncates to 600
  // and gives "601 GB/s".
  const double gigabytes = peak / kUnits[2].size;
  const long long top = static_cast<long long>(gigabytes) + 1;
  return {static_cast<double>(top) * kUnits[2].size, std::to_string(top) + " GB/s"};
}

void SpeedHistory::AddSample(std::uint32_t tickMs, const detector::TrafficTotals& totals) {
  if (last_) {
    // Unsigned subtraction keeps the interval right across the tick count's wrap: from 4294967000
    // to 200 it is 496 ms.
    const std::uint32_t elapsed = tickMs - last_->tickMs;
    // A repeated tick would divide by zero, so that reading is dropped and last_ keeps the earlier
    // one.
    if (elapsed == 0) return;
    const double seconds = elapsed / 1000.0;
    auto rate = [seconds](std::uint64_t now, std::uint64_t before) {
      return static_cast<double>(core::TrafficSince(now, before)) / seconds;
    };
    rates_.push_back(Rate{tickMs, rate(totals.bytesInTotal, last_->totals.bytesInTotal),
                          rate(totals.bytesOutTotal, last_->totals.bytesOutTotal)});
    while (tickMs - rates_.front().tickMs > kSpanMs) rates_.pop_front();
  }
  // Replaced after every accepted reading, including the first, which only sets the base.
  last_ = Reading{tickMs, totals};
}

std::deque<SpeedHistory::Point> SpeedHistory::Points() const {
  std::deque<Point> points;
  if (rates_.empty()) return points;
  const std::uint32_t newest = rates_.back().tickMs;
  for (const Rate& rate : rates_)
    points.push_back(Point{newest - rate.tickMs, rate.inPerSecond, rate.outPerSecond});
  return points;
}

SpeedScale SpeedHistory::Scale() const {
  double peak = 0;
  for (const Rate& rate : rates_) peak = std::max({peak, rate.inPerSecond, rate.outPerSecond});
  return ScaleFor(peak);
}

}  // namespace tallyra::netviews
