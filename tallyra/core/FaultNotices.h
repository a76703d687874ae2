#pragma once
// Failures that lose or risk the user's data while the program goes on:
// each is written to the event log, and the first of its kind in a run
// also shows the alert pop-up, which never holds up the meter.

#include <set>
#include <string_view>

#include "tallyra/core/EventLog.h"
#include "tallyra/core/Notifications.h"

namespace tallyra::core {

enum class Fault {
  RecordsDatabaseReplaced,
  RecordsTableMended,
  RecordNotStored,
  RecordNotKept,
  SettingsNotSaved,
};

class FaultNotices {
 public:
  FaultNotices(Notifications& notifications, EventLog& log)
      : notifications_(notifications), log_(log) {}

  void Report(Fault kind, std::string_view text);

 private:
  Notifications& notifications_;
  EventLog& log_;
  std::set<Fault> shown_;
};

}  // namespace tallyra::core
