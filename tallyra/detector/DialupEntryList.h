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

// What the entries report, always on the UI thread.
class DialupEntryObserver {
 public:
  // An entry's connection state changed; `error` is 0 or the system's code.
  virtual void EntryStateChanged(int index, int state, std::uint32_t error) {
    (void)index, (void)state, (void)error;
  }
  // The entry list was read again; `entries` is the list that did so.
  virtual void EntryListChanged(DialupEntryList& entries) { (void)entries; }

 protected:
  ~DialupEntryObserver() = default;
};

// Creates the entries when the detector is enabled; they read the phonebook
// at once and report to `observer` for their whole life.
using DialupEntriesFactory =
    std::function<std::unique_ptr<DialupEntryList>(DialupEntryObserver& observer)>;

}  // namespace tallyra::detector
