#include "tallyra/core/RecordsWriter.h"

namespace tallyra::core {

void RecordsWriter::HandedReports::Told(StoreEvent event, const StoreResult& result) {
  // Dropped once the writer stops: the UI thread may be the one joining.
  (void)ui_.Invoke([this, event, result] { target_.Told(event, result); }, stop_);
}

RecordsWriter::RecordsWriter(RecordsStore& store, PendingRecords& pending, UiThread& ui,
                             std::chrono::milliseconds retryPeriod)
    : store_(store), pending_(pending), ui_(ui), retryPeriod_(retryPeriod) {}

RecordsWriter::~RecordsWriter() { Stop(); }

void RecordsWriter::Open(StoreReports& reports) {
  if (worker_.joinable() || closed_) return;
  reports_ = &reports;
  pending_.Load(reports);
  worker_ = std::jthread([this](std::stop_token stop) { Run(std::move(stop)); });
}

void RecordsWriter::Add(const SessionRecord& record) {
  pending_.Add(record);
  wait_.Wake();
}

void RecordsWriter::Run(std::stop_token stop) {
  HandedReports reports(ui_, *reports_, stop);
  pending_.OpenStore(store_, reports);
  for (;;) {
    const bool empty = pending_.StorePass(store_, reports, stop);
    if (!(empty ? wait_.WaitForWake() : wait_.WaitFor(retryPeriod_))) return;
  }
}

void RecordsWriter::Stop() {
  if (!worker_.joinable()) return;
  wait_.Interrupt();
  worker_.request_stop();
  worker_.join();
}

void RecordsWriter::Close() {
  if (closed_) return;
  closed_ = true;
  Stop();
  // A database that was busy a moment ago would only hold up the exit: the
  // records stay kept for the next start.
  if (reports_ && !pending_.Failing()) (void)pending_.StorePass(store_, *reports_);
}

}  // namespace tallyra::core
