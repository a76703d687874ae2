#pragma once
// What the detector's dial-up rule reads from the dial-up entry control.
// Every call is safe from any thread and returns a consistent copy.

#include <cstdint>
#include <functional>
#include <memory>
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
  // The detector switches the control's polling on when it is enabled and
  // off when it is disabled, and passes its own refresh period on.
  virtual void SetMonitorConn(bool on) { (void)on; }
  virtual void SetRefreshRate(std::uint16_t ms) { (void)ms; }
};

// The detector's events that the control raises, always on the UI thread.
// `sender` is the control itself.
struct DialupEvents {
  std::function<void(DialupEntrySource& sender, int index, int state, std::uint32_t error)>
      onConnecting;
  std::function<void(DialupEntrySource& sender)> onLinkListChange;
};

// Creates the control when the detector is enabled; the control reads its
// entry list at once and keeps `events` for its whole life.
using DialupControlFactory = std::function<std::unique_ptr<DialupEntrySource>(DialupEvents events)>;

}  // namespace tallyra
