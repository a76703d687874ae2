#pragma once

#include "common/platform/ProcessControl.h"

namespace tallyra::win32 {

// Tool Help snapshots; termination asks only for the right to terminate.
class Win32ProcessControl : public ProcessControl {
 public:
  std::optional<std::vector<ProcessEntry>> Snapshot() override;
  bool Terminate(std::uint32_t id) override;
};

}  // namespace tallyra::win32
