#pragma once

#include "tallyra/core/SessionRecords.h"

namespace tallyra::core::fakes {

// The records writer without its thread: every call stores at once on the
// caller's thread, so a test sees the store's calls when the call returns.
// The fixture names the reports when it has made the meter, so that records
// are stored also in tests that skip the start.
class InlineRecords : public SessionRecords {
 public:
  InlineRecords(RecordsStore& store, PendingRecords& pending) : store_(store), pending_(pending) {}
  void Open(StoreReports& reports) override {
    reports_ = &reports;
    pending_.Load(reports);
    pending_.OpenStore(store_, reports);
    (void)pending_.StorePass(store_, reports);
  }
  void Add(const SessionRecord& record) override {
    pending_.Add(record);
    (void)pending_.StorePass(store_, *reports_);
  }
  void Close() override { (void)pending_.StorePass(store_, *reports_); }
  void ReportTo(StoreReports& reports) { reports_ = &reports; }

 private:
  RecordsStore& store_;
  PendingRecords& pending_;
  struct Unheard : StoreReports {
    void Told(StoreEvent, const StoreResult&) override {}
  } unheard_;
  StoreReports* reports_ = &unheard_;
};

}  // namespace tallyra::core::fakes
