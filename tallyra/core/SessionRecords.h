#pragma once
// Where the session meter hands its records: each is kept first and stored
// as soon as the records store takes it.

#include "common/ConnectionData.h"
#include "tallyra/core/PendingRecords.h"

namespace tallyra::core {

class SessionRecords {
 public:
  virtual ~SessionRecords() = default;
  // At start: the table is made and the records an earlier run kept are
  // stored. `reports` hears of every result, on the UI thread, until Close.
  virtual void Open(StoreReports& reports) = 0;
  // A finished session's record, kept on disk before any store call.
  virtual void Add(const SessionRecord& record) = 0;
  // At exit: a last try at what is kept; what is left stays kept for the
  // next start. Nothing is reported after it.
  virtual void Close() = 0;
};

}  // namespace tallyra::core
