/*
 * Lets the network views' logic run without Windows. FakeConnectionTables serves the rows a test
 * puts in endpoints, and the recording views and timer keep only the latest values they were
 * handed. RecordingMessages logs every message and replies from a queue. Each fake exposes public
 * fields that the test reads and writes directly.
 */
#pragma once
// Fakes for the network views' logic: tables the test sets, and views,
// timer and message box that record what they were given.

#include <chrono>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tallyra/core/MessageView.h"
#include "tallyra/netviews/ConnectionListView.h"
#include "tallyra/netviews/ConnectionTables.h"
#include "tallyra/netviews/ProcessListView.h"

namespace tallyra::netviews::fakes {

class FakeConnectionTables : public ConnectionTables {
 public:
  bool ReadTcp(IpFamily family, std::vector<TcpEndpoint>& rows) override {
    rows.clear();
    // Any family present as a key in unreadable fails, whatever its mapped bool. Because rows was
    // cleared first, a failed read leaves it empty.
    if (unreadable.count(family)) return false;
    // Rows of the asked family keep the order in which they were placed in endpoints.
    for (const TcpEndpoint& row : endpoints)
      if (row.family == family) rows.push_back(row);
    return true;
  }

  std::vector<TcpEndpoint> endpoints;
  std::map<IpFamily, bool> unreadable;
};

class RecordingRows {
 public:
  // Shared by both recording views: each fill overwrites the previous rows and selection, so only
  // the last fill can be seen, while fills counts how many fills there were.
  void Record(const std::vector<TextRow>& shown, std::optional<std::size_t> selected) {
    rows = shown;
    selectedRow = selected;
    ++fills;
  }

  std::vector<TextRow> rows;
  std::optional<std::size_t> selectedRow;
  int fills = 0;
};

class RecordingConnectionView : public ConnectionListView, public RecordingRows {
 public:
  void ShowRows(const std::vector<TextRow>& shown, std::optional<std::size_t> selected) override {
    Record(shown, selected);
  }
  void ShowAutoRefreshChoice(std::optional<AutoRefresh> checked) override { choice = checked; }

  std::optional<AutoRefresh> choice;
};

class RecordingProcessView : public ProcessListView, public RecordingRows {
 public:
  void ShowRows(const std::vector<TextRow>& shown, std::optional<std::size_t> selected) override {
    Record(shown, selected);
  }
  void SetTerminateEnabled(bool enabled) override { terminateEnabled = enabled; }

  // Stays true until the logic calls SetTerminateEnabled.
  bool terminateEnabled = true;
};

class FakeRefreshTimer : public RefreshTimer {
 public:
  void Start(std::chrono::milliseconds newPeriod) override { period = newPeriod; }
  // Stopping clears period, so nullopt means no timer is running; Start while running only
  // replaces the period.
  void Stop() override { period.reset(); }

  std::optional<std::chrono::milliseconds> period;  // set while running
};

// Answers each question with the next queued answer, Ok when none is queued.
class RecordingMessages : public core::MessageView {
 public:
  core::MessageResult ShowMessage(core::MessageType type, core::MessageButtons,
                                  std::string_view text) override {
    // The buttons argument is not recorded; only the type and text of each message are.
    shown.push_back({type, std::string(text)});
    if (answers.empty()) return core::MessageResult::Ok;
    core::MessageResult answer = answers.front();
    answers.pop_front();
    return answer;
  }

  struct Message {
    core::MessageType type;
    std::string text;
  };
  std::vector<Message> shown;
  std::deque<core::MessageResult> answers;
};

}  // namespace tallyra::netviews::fakes
