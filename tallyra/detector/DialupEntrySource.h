#pragma once
// What the detector's dial-up rule reads from the dial-up entry control.
// Every call is safe from any thread and returns a consistent copy.

#include <optional>
#include <string>
#include <vector>

namespace tallyra {

struct DialupEntrySnapshot {
  std::string entryName;
  std::string deviceName;
  bool isConnecting = false;  // the entry's state is Connected
};

class DialupEntrySource {
 public:
  virtual ~DialupEntrySource() = default;
  // The entries in list order.
  virtual std::vector<DialupEntrySnapshot> EntrySnapshot() const = 0;
  // The PPP projection's IP address of the connected entry with this name;
  // nullopt when it cannot be read.
  virtual std::optional<std::string> ProjectedIpAddress(const std::string& entryName) const = 0;
  virtual int RASIndex() const = 0;
};

}  // namespace tallyra
