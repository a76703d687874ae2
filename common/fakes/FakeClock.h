#pragma once

#include <string>

#include "common/platform/Clock.h"

namespace tallyra::fakes {

// A clock the test sets and advances; local time is UTC + offsetHours.
class FakeClock : public Clock {
 public:
  explicit FakeClock(LocalDateTime now = *LocalDateTime::FromDate(2024, 1, 1)) : now_(now) {}
  LocalDateTime Now() const override { return now_; }
  LocalDateTime UtcNow() const override { return now_.AddDays(-offsetHours / 24.0); }
  std::uint32_t TickCount() const override { return tick_; }

  void Set(LocalDateTime now) { now_ = now; }
  void SetTick(std::uint32_t tick) { tick_ = tick; }
  // Moves both the date-time and the tick count.
  void AdvanceMs(std::uint32_t ms) {
    tick_ += ms;
    now_ = now_.AddDays(ms / 86'400'000.0);
  }
  double offsetHours = 8;

 private:
  LocalDateTime now_;
  std::uint32_t tick_ = 1000;
};

class FakeRegionalSettings : public RegionalSettings {
 public:
  std::string ShortDatePattern() const override { return shortDate; }
  std::string LongTimePattern() const override { return longTime; }
  std::string shortDate{kDefaultShortDatePattern};
  std::string longTime{kDefaultLongTimePattern};
};

}  // namespace tallyra::fakes
