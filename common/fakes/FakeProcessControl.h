#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "common/platform/ProcessControl.h"

namespace tallyra::fakes {

// A process table the test sets; Terminate removes the process and records it.
class FakeProcessControl : public ProcessControl {
 public:
  std::optional<std::vector<ProcessEntry>> Snapshot() override {
    if (!snapshotWorks) return std::nullopt;
    return processes;
  }
  bool Terminate(std::uint32_t id) override {
    auto found = std::find_if(processes.begin(), processes.end(),
                              [id](const ProcessEntry& entry) { return entry.id == id; });
    if (found == processes.end() ||
        std::find(protectedIds.begin(), protectedIds.end(), id) != protectedIds.end())
      return false;
    processes.erase(found);
    terminated.push_back(id);
    return true;
  }

  std::vector<ProcessEntry> processes;
  std::vector<std::uint32_t> protectedIds;
  std::vector<std::uint32_t> terminated;
  bool snapshotWorks = true;
};

}  // namespace tallyra::fakes
