#pragma once
// Stores the kept records on a thread of its own, so that the window never
// waits on the database: at start, after each new record, and while one is
// left, again every few seconds. Results reach the reports on the UI thread.

#include <chrono>
#include <thread>

#include "common/platform/InterruptibleWait.h"
#include "common/platform/UiThread.h"
#include "tallyra/core/SessionRecords.h"

namespace tallyra::core {

class RecordsWriter : public SessionRecords {
 public:
  static constexpr std::chrono::seconds kRetryPeriod{5};

  RecordsWriter(RecordsStore& store, PendingRecords& pending, UiThread& ui,
                std::chrono::milliseconds retryPeriod = kRetryPeriod);
  ~RecordsWriter() override;
  RecordsWriter(const RecordsWriter&) = delete;
  RecordsWriter& operator=(const RecordsWriter&) = delete;

  void Open(StoreReports& reports) override;
  void Add(const SessionRecord& record) override;
  // Waits for a store call under way (at most the store's busy time-out),
  // then tries once more on the caller's thread unless the last try failed.
  void Close() override;

 private:
  // The reports as the worker reaches them: handed to the UI thread.
  class HandedReports : public StoreReports {
   public:
    HandedReports(UiThread& ui, StoreReports& target, std::stop_token stop)
        : ui_(ui), target_(target), stop_(std::move(stop)) {}
    void Told(StoreEvent event, const StoreResult& result) override;

   private:
    UiThread& ui_;
    StoreReports& target_;
    std::stop_token stop_;
  };

  void Run(std::stop_token stop);
  void Stop();

  RecordsStore& store_;
  PendingRecords& pending_;
  UiThread& ui_;
  std::chrono::milliseconds retryPeriod_;
  StoreReports* reports_ = nullptr;
  bool closed_ = false;
  InterruptibleWait wait_;
  std::jthread worker_;
};

}  // namespace tallyra::core
