#pragma once

#include <cstdint>
#include <string>

#include "common/LocalDateTime.h"

namespace tallyra {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalDateTime Now() const = 0;
  virtual LocalDateTime UtcNow() const = 0;
  // Milliseconds since system start; wraps after 49.7 days, so durations are
  // always unsigned 32-bit differences.
  virtual std::uint32_t TickCount() const = 0;
};

// The user's regional formats (Windows locale picture strings).
class RegionalSettings {
 public:
  virtual ~RegionalSettings() = default;
  virtual std::string ShortDatePattern() const = 0;
  virtual std::string LongTimePattern() const = 0;
};

}  // namespace tallyra
