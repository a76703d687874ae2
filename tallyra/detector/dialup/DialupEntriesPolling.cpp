// The polling of every entry's connection state.
#include "tallyra/detector/dialup/DialupEntries.h"

namespace tallyra::detector::dialup {

bool DialupEntries::Polling() const {
  std::lock_guard lock(lock_);
  return polling_;
}

std::uint16_t DialupEntries::PollingPeriod() const {
  std::lock_guard lock(lock_);
  return pollingPeriod_;
}

void DialupEntries::SetPollingPeriod(std::uint16_t ms) {
  {
    std::lock_guard lock(lock_);
    pollingPeriod_ = ms;
  }
  if (pollingThread_) pollingThread_->SetPeriod(ms);
}

void DialupEntries::SetPolling(bool on) {
  if (on == static_cast<bool>(pollingThread_)) return;
  if (on) {
    {
      std::lock_guard lock(lock_);
      polling_ = true;
    }
    pollingThread_ = std::make_unique<ConnectionPollingThread>(
        PollingPeriod(), [this](const ConnectionPollingThread& sender, std::stop_token stop) {
          return PollCycle(sender, stop);
        });
    return;
  }
  // The thread is stopped first, cancelling a change it still waits to hand
  // over; the final report then runs here, on the UI thread.
  pollingThread_->StopAndWait();
  ui_.Invoke([this] { ReportPollingStopped(pollingThread_.get()); });
  pollingThread_.reset();
  std::lock_guard lock(lock_);
  polling_ = false;
}

bool DialupEntries::PollCycle(const ConnectionPollingThread& sender, std::stop_token stop) {
  try {
    for (int index = 0; index < Count() && !stop.stop_requested(); ++index) {
      PollEntry(sender, index, stop);
    }
  } catch (const std::exception&) {
    // A failed connection search (or a list re-read meanwhile) ends this
    // cycle only; the next one tries again.
    return true;
  }
  // An empty list is read again on the UI thread, which then wakes the thread.
  return Count() > 0;
}

void DialupEntries::PollEntry(const ConnectionPollingThread& sender, int index,
                              std::stop_token stop) {
  std::string name;
  std::int32_t oldState;
  RasError oldError;
  bool reportedConnected;
  unsigned generation;
  {
    std::lock_guard lock(lock_);
    const auto& entry = EntryAt(index);
    if (entry.DialRelayActive()) return;
    name = entry.name;
    oldState = entry.state;
    oldError = entry.error;
    reportedConnected = entry.connected;
    generation = listGeneration_;
  }
  auto read = ReadFromPhonebook(name);
  auto found = FindConnection(name);
  {
    std::lock_guard lock(lock_);
    if (generation != listGeneration_) return;
    auto& entry = EntryAt(index);
    Apply(entry, read);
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
  ui_.Invoke(
      [&, this] { RecordStateChange(&sender, index, found.status.state, found.status.error); },
      stop);
}

void DialupEntries::ReportPollingStopped(const void* sender) {
  std::vector<int> reported;
  {
    std::lock_guard lock(lock_);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      auto& entry = *entries_[i];
      if (entry.DialRelayActive()) continue;
      entry.state = kRasStateUnknown;
      entry.error = 0;
      entry.connected = false;
      entry.connection = 0;
      reported.push_back(static_cast<int>(i));
    }
  }
  for (int index : reported) RecordStateChange(sender, index, kRasStateUnknown, 0);
}

}  // namespace tallyra::detector::dialup
