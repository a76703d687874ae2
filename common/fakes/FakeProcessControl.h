#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "common/platform/ProcessControl.h"

namespace tallyra::fakes {

// A process table the test sets; Terminate removes the process and records
// it with its exit code, unless the test set a failure for that id.
class FakeProcessControl : public ProcessControl {
 public:
  std::optional<std::vector<ProcessEntry>> Snapshot() override {
    if (!snapshotWorks) return std::nullopt;
    return processes;
  }
  TerminateResult Terminate(std::uint32_t id, std::uint32_t exitCode) override {
    attempted.push_back(id);
    exitCodes.push_back(exitCode);
    auto found = std::find_if(processes.begin(), processes.end(),
                              [id](const ProcessEntry& entry) { return entry.id == id; });
    if (found == processes.end()) return {TerminateOutcome::NoSuchProcess, "参数错误。"};
    if (std::find(protectedIds.begin(), protectedIds.end(), id) != protectedIds.end())
      return failure;
    processes.erase(found);
    terminated.push_back(id);
    return {TerminateOutcome::Ended, {}};
  }
  std::uint32_t CurrentProcessId() const override { return ownId; }

  std::vector<ProcessEntry> processes;
  std::vector<std::uint32_t> protectedIds;
  TerminateResult failure{TerminateOutcome::AccessDenied, "拒绝访问。"};
  std::vector<std::uint32_t> attempted;
  std::vector<std::uint32_t> exitCodes;  // one for each attempt
  std::vector<std::uint32_t> terminated;
  std::uint32_t ownId = 0xFFFF0000u;
  bool snapshotWorks = true;
};

}  // namespace tallyra::fakes
