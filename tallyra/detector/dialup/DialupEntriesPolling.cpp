// The polling of every entry's connection state.
#include "tallyra/detector/dialup/DialupEntries.h"

namespace tallyra::dialup {

bool TRASControl::MonitorConn() const {
  std::lock_guard lock(lock_);
  return monitorConn_;
}

std::uint16_t TRASControl::RefreshRate() const {
  std::lock_guard lock(lock_);
  return refreshRate_;
}

void TRASControl::SetRefreshRate(std::uint16_t rate) {
  {
    std::lock_guard lock(lock_);
    refreshRate_ = rate;
  }
  if (poller_) poller_->SetRefreshRate(rate);
}

void TRASControl::SetMonitorConn(bool on) {
  if (on == static_cast<bool>(poller_)) return;
  if (on) {
    {
      std::lock_guard lock(lock_);
      monitorConn_ = true;
    }
    poller_ = std::make_unique<TRASConnectionMonitorThread>(
        RefreshRate(), [this](const TRASConnectionMonitorThread& sender, std::stop_token stop) {
          PollCycle(sender, stop);
        });
    return;
  }
  // The thread is stopped first, cancelling a change it still waits to hand
  // over; the final report then runs here, on the UI thread.
  poller_->StopAndWait();
  ui_.Invoke([this] { ReportPollingStopped(poller_.get()); });
  poller_.reset();
  std::lock_guard lock(lock_);
  monitorConn_ = false;
}

void TRASControl::PollCycle(const TRASConnectionMonitorThread& sender, std::stop_token stop) {
  try {
    for (int index = 0; index < Count() && !stop.stop_requested(); ++index) {
      PollEntry(sender, index, stop);
    }
  } catch (const std::exception&) {
    // A failed connection search (or a list re-read meanwhile) ends this
    // cycle only; the next one tries again.
  }
}

void TRASControl::PollEntry(const TRASConnectionMonitorThread& sender, int index,
                            std::stop_token stop) {
  std::string name;
  std::int32_t oldState;
  RasError oldError;
  bool reportedConnected;
  unsigned generation;
  {
    std::lock_guard lock(lock_);
    const auto& item = ItemAt(index);
    if (item.rasMonitorActive()) return;
    name = item.EntryName;
    oldState = item.rasConnState;
    oldError = item.rasConnError;
    reportedConnected = item.IsConnecting;
    generation = listGeneration_;
  }
  auto read = ReadFromPhonebook(name);
  auto found = FindConnection(name);
  {
    std::lock_guard lock(lock_);
    if (generation != listGeneration_) return;
    auto& item = ItemAt(index);
    Apply(item, read);
    item.hRasConn = found.handle;
    item.rasConnState = found.status.state;
    item.rasConnError = found.status.error;
  }
  // A list read while polling records the state of an entry nobody had looked
  // at yet without reporting it; a connection found that way is reported here.
  const bool connected = found.status.state == kRasConnected;
  if (found.status.state == oldState && found.status.error == oldError &&
      connected == reportedConnected) {
    return;
  }
  ui_.Invoke(
      [&, this] {
        DoConnectionStatusChange(&sender, index, found.status.state, found.status.error);
      },
      stop);
}

void TRASControl::ReportPollingStopped(const void* sender) {
  std::vector<int> reported;
  {
    std::lock_guard lock(lock_);
    for (std::size_t i = 0; i < FEntryList.size(); ++i) {
      auto& item = *FEntryList[i];
      if (item.rasMonitorActive()) continue;
      item.rasConnState = kRasStateUnknown;
      item.rasConnError = 0;
      item.IsConnecting = false;
      item.hRasConn = 0;
      reported.push_back(static_cast<int>(i));
    }
  }
  for (int index : reported) DoConnectionStatusChange(sender, index, kRasStateUnknown, 0);
}

}  // namespace tallyra::dialup
