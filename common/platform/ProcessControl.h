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

class ProcessControl {
 public:
  virtual ~ProcessControl() = default;
  // The processes in the system's order; nullopt when no snapshot is possible.
  virtual std::optional<std::vector<ProcessEntry>> Snapshot() = 0;
  // Ends the process with exit code 0; false when it cannot be opened or ended.
  virtual bool Terminate(std::uint32_t id) = 0;
};

}  // namespace tallyra
