#pragma once

#include <cstdint>
#include <memory>
#include <stop_token>

#include "common/platform/UiThread.h"
#include "tallyra/detector/dialup/ConnectionPollingThread.h"
#include "tallyra/detector/dialup/EntryTable.h"

namespace tallyra::detector::dialup {

// The polling of every entry's connection state on its own thread, while
// switched on; each change it finds is recorded on the user-interface thread.
// An entry with a dial of this program running is left to its dial.
class EntryPolling {
 public:
  EntryPolling(EntryTable& table, UiThread& uiThread) : table_(table), ui_(uiThread) {}
  // Stops the thread without reporting.
  ~EntryPolling() { Stop(); }
  EntryPolling(const EntryPolling&) = delete;
  EntryPolling& operator=(const EntryPolling&) = delete;

  bool Polling() const;
  // Switched off, every entry not being dialled is recorded in the unknown
  // state, on the UI thread.
  void SetPolling(bool on);
  std::uint16_t PollingPeriod() const;
  void SetPollingPeriod(std::uint16_t ms);
  // There may be something to poll now: the list was read again.
  void Wake();
  // Stops the thread without reporting.
  void Stop();

 private:
  // Whether there was any entry to poll.
  bool PollCycle(std::stop_token stop);
  void PollEntry(int index, std::stop_token stop);
  void ReportPollingStopped();

  EntryTable& table_;
  UiThread& ui_;
  bool polling_ = false;  // with the table's lock held
  std::uint16_t pollingPeriod_ = 1000;
  std::unique_ptr<ConnectionPollingThread> thread_;
};

}  // namespace tallyra::detector::dialup
