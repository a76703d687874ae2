#pragma once

#include <string_view>

namespace tallyra::timesync {

// Where the clock sync reports its steps (the main window's event log).
class SyncLog {
 public:
  virtual ~SyncLog() = default;
  virtual void Add(std::string_view line) = 0;
};

}  // namespace tallyra::timesync
