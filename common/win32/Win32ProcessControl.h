#pragma once

#include "common/platform/ProcessControl.h"

namespace tallyra::win32 {

// Tool Help snapshots; termination asks only for the rights to terminate
// the process and to wait for its end.
class Win32ProcessControl : public ProcessControl {
 public:
  std::optional<std::vector<ProcessEntry>> Snapshot() override;
  TerminateResult Terminate(std::uint32_t id, std::uint32_t exitCode) override;
  std::uint32_t CurrentProcessId() const override;
};

}  // namespace tallyra::win32
