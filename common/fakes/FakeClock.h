#pragma once

#include <mutex>
#include <string>

#include "common/platform/Clock.h"

namespace tallyra::fakes {

// A clock the test sets and advances; local time is UTC + offsetHours.
// The test sets it while threads of the code under test read it.
class FakeClock : public Clock {
 public:
  explicit FakeClock(LocalDateTime now = *LocalDateTime::FromDate(2024, 1, 1)) : now_(now) {}
  LocalDateTime Now() const override {
    std::lock_guard lock(mutex_);
    return now_;
  }
  LocalDateTime UtcNow() const override { return Now().AddDays(-offsetHours / 24.0); }
  std::uint32_t TickCount() const override {
    std::lock_guard lock(mutex_);
    return tick_;
  }

  void Set(LocalDateTime now) {
    std::lock_guard lock(mutex_);
    now_ = now;
  }
  void SetTick(std::uint32_t tick) {
    std::lock_guard lock(mutex_);
    tick_ = tick;
  }
  // Moves both the date-time and the tick count.
  void AdvanceMs(std::uint32_t ms) {
    std::lock_guard lock(mutex_);
    tick_ += ms;
    now_ = now_.AddDays(ms / 86'400'000.0);
  }
  double offsetHours = 8;

 private:
  mutable std::mutex mutex_;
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
