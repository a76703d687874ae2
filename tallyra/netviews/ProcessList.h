#pragma once
// The running processes, listed when their page is shown or refreshed, and
// ending the selected one after the user confirms it. Every failure is told
// to the user; the list is refreshed after each attempt.

#include <optional>
#include <string>
#include <vector>

#include "common/platform/ProcessControl.h"
#include "tallyra/core/MessageView.h"
#include "tallyra/netviews/ProcessListView.h"

namespace tallyra::netviews {

class ProcessList {
 public:
  ProcessList(ProcessControl& processes, ProcessListView& view, core::MessageView& messages);

  // "刷新(&R)": lists every process but the snapshot's first (the idle
  // process), in snapshot order; no row stays selected.
  void Refresh();
  void OnSelectionChanged(std::optional<std::size_t> index);
  // "终止(&T)"
  void TerminateSelected();

  const std::vector<ProcessEntry>& Rows() const { return rows_; }

 private:
  void Report(std::string text);

  ProcessControl& processes_;
  ProcessListView& view_;
  core::MessageView& messages_;
  std::vector<ProcessEntry> rows_;
  std::optional<std::size_t> selected_;
};

// The texts the process page tells the user.
std::string TerminateQuestion(const ProcessEntry& process);
std::string TerminateFailureText(const ProcessEntry& process, const TerminateResult& result);

}  // namespace tallyra::netviews
