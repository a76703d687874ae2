#include "tallyra/detector/dialup/EntryPolling.h"

#include <exception>

namespace tallyra::detector::dialup {

bool EntryPolling::Polling() const {
  std::lock_guard lock(table_.Lock());
  return polling_;
}

std::uint16_t EntryPolling::PollingPeriod() const {
  std::lock_guard lock(table_.Lock());
  return pollingPeriod_;
}

void EntryPolling::SetPollingPeriod(std::uint16_t ms) {
  {
    std::lock_guard lock(table_.Lock());
    pollingPeriod_ = ms;
  }
  if (thread_) thread_->SetPeriod(ms);
}

void EntryPolling::Wake() {
  if (thread_) thread_->Wake();
}

void EntryPolling::Stop() {
  if (thread_) thread_->StopAndWait();
}

void EntryPolling::SetPolling(bool on) {
  if (on == static_cast<bool>(thread_)) return;
  if (on) {
    {
      std::lock_guard lock(table_.Lock());
      polling_ = true;
    }
    thread_ = std::make_unique<ConnectionPollingThread>(
        PollingPeriod(), [this](std::stop_token stop) { return PollCycle(stop); });
    return;
  }
  // The thread is stopped first, cancelling a change it still waits to hand
  // over; the final report then runs here, on the UI thread.
  thread_->StopAndWait();
  ui_.Invoke([this] { ReportPollingStopped(); });
  thread_.reset();
  std::lock_guard lock(table_.Lock());
  polling_ = false;
}

bool EntryPolling::PollCycle(std::stop_token stop) {
  try {
    for (int index = 0; index < table_.Count() && !stop.stop_requested(); ++index) {
      PollEntry(index, stop);
    }
  } catch (const std::exception&) {
    // A failed connection search (or a list re-read meanwhile) ends this
    // cycle only; the next one tries again.
    return true;
  }
  // An empty list is read again on the UI thread, which then wakes the thread.
  return table_.Count() > 0;
}

void EntryPolling::PollEntry(int index, std::stop_token stop) {
  std::string name;
  std::int32_t oldState;
  RasError oldError;
  bool reportedConnected;
  unsigned generation;
  {
    std::lock_guard lock(table_.Lock());
    const auto& entry = table_.At(index);
    if (entry.Dialling()) return;
    name = entry.name;
    oldState = entry.state;
    oldError = entry.error;
    reportedConnected = entry.connected;
    generation = table_.Generation();
  }
  auto read = table_.Read(name);
  auto found = table_.FindConnection(name);
  {
    std::lock_guard lock(table_.Lock());
    if (generation != table_.Generation()) return;
    auto& entry = table_.At(index);
    EntryTable::Apply(entry, read);
    entry.connection = found.handle;
    entry.state = found.status.state;
    entry.error = found.status.error;
  }
  // A list read while polling records the state of an entry nobody had looked
  // at yet without reporting it; a connection found that way is reported here.
  const bool connected = found.status.state == kRasConnected;
  if (found.status.state == oldState && found.status.error == oldError &&
      connected == reportedConnected) {
    return;
  }
  ui_.Invoke([&, this] { table_.RecordStateChange(index, found.status.state, found.status.error); },
             stop);
}

void EntryPolling::ReportPollingStopped() {
  std::vector<int> reported;
  {
    std::lock_guard lock(table_.Lock());
    for (std::size_t i = 0; i < table_.Entries().size(); ++i) {
      auto& entry = *table_.Entries()[i];
      if (entry.Dialling()) continue;
      entry.state = kRasStateUnknown;
      entry.error = 0;
      entry.connected = false;
      entry.connection = 0;
      reported.push_back(static_cast<int>(i));
    }
  }
  for (int index : reported) table_.RecordStateChange(index, kRasStateUnknown, 0);
}

}  // namespace tallyra::detector::dialup
