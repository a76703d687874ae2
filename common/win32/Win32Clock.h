/*
 * Windows versions of the platform clock and of the user's regional date and time patterns.
 */
#pragma once

#include "common/platform/Clock.h"

namespace tallyra::win32 {

class Win32Clock : public Clock {
 public:
  LocalDateTime Now() const override;
  LocalDateTime UtcNow() const override;
  std::uint32_t TickCount() const override;
};

class Win32RegionalSettings : public RegionalSettings {
 public:
  std::string ShortDatePattern() const override;
  std::string LongTimePattern() const override;
};

}  // namespace tallyra::win32
