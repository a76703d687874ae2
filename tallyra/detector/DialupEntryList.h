#pragma once
// What the detector reads from the dial-up entries. Every call is safe from
// any thread and returns a consistent copy.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tallyra::detector {

struct DialupEntrySnapshot {
  std::string entryName;
  std::string deviceName;
  bool connected = false;
};

class DialupEntryList {
 public:
  virtual ~DialupEntryList() = default;
  // The entries in list order.
  virtual std::vector<DialupEntrySnapshot> SnapshotEntries() const = 0;
  // The PPP projection's IP address of the connected entry with this name;
  // nullopt when it cannot be read.
  virtual std::optional<std::string> ProjectedIpAddress(const std::string& entryName) const = 0;
  // -1 when no entry is connected.
  virtual int ConnectedEntryIndex() const = 0;
  // Throws the list's own error when the system refuses.
  virtual void HangUpEntry(int index) { (void)index; }
  // The detector switches the polling on when it is enabled and off when it
  // is disabled, and passes its own sampling period on.
  virtual void SetPolling(bool on) { (void)on; }
  virtual void SetPollingPeriod(std::uint16_t ms) { (void)ms; }
};

// The detector's events that the entries raise, always on the UI thread.
// `sender` is the entry list itself.
struct DialupEntryEvents {
  std::function<void(DialupEntryList& sender, int index, int state, std::uint32_t error)>
      onEntryStateChanged;
  std::function<void(DialupEntryList& sender)> onEntryListChanged;
};

// Creates the entries when the detector is enabled; they read the phonebook
// at once and keep `events` for their whole life.
using DialupEntriesFactory =
    std::function<std::unique_ptr<DialupEntryList>(DialupEntryEvents events)>;

}  // namespace tallyra::detector
