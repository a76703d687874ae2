#pragma once
// The running processes, and ending one.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tallyra {

struct ProcessEntry {
  std::uint32_t id = 0;
  std::string exeName;  // executable file name, without folder
  bool operator==(const ProcessEntry&) const = default;
};

enum class TerminateOutcome { Ended, AccessDenied, NoSuchProcess, Failed };

struct TerminateResult {
  TerminateOutcome outcome = TerminateOutcome::Failed;
  std::string systemMessage;  // the system's text for a failure; empty when ended
};

class ProcessControl {
 public:
  virtual ~ProcessControl() = default;
  // The processes in the system's order; nullopt when no snapshot is possible.
  virtual std::optional<std::vector<ProcessEntry>> Snapshot() = 0;
  // Ends the process with `exitCode` and waits a short while for it to be
  // gone, so a snapshot taken next no longer lists it.
  [[nodiscard]] virtual TerminateResult Terminate(std::uint32_t id, std::uint32_t exitCode) = 0;
  virtual std::uint32_t CurrentProcessId() const = 0;
};

}  // namespace tallyra
