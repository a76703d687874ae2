#pragma once
// What the network detector reports to the program, always on the UI thread.

#include "tallyra/detector/DialupEntryList.h"

namespace tallyra::detector {

// The detector's events; its dial-up entries report through the same
// observer. Each event does nothing unless overridden.
class DetectorObserver : public DialupEntryObserver {
 public:
  // The computer came online; `entryIndex` is the connected dial-up entry's,
  // -1 for none.
  virtual void Connected(int entryIndex) { (void)entryIndex; }
  // The computer went offline; IpAddress already reads "0.0.0.0".
  virtual void Disconnected(int entryIndex) { (void)entryIndex; }
  // The armed alarm's condition was met.
  virtual void AlarmMet() {}

 protected:
  ~DetectorObserver() = default;
};

// Told of every change of Online, before Connected or Disconnected, once the
// host address was looked up again. Optional: that lookup is a name query on
// the UI thread at each change.
class OnlineObserver {
 public:
  virtual void OnlineChanged(bool online) = 0;

 protected:
  ~OnlineObserver() = default;
};

}  // namespace tallyra::detector
