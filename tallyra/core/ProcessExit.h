#pragma once
// The last resort of a failed exit sequence.

namespace tallyra::core {

class ProcessExit {
 public:
  virtual ~ProcessExit() = default;
  // Ends the process at once, exit code 0, without running anything more.
  virtual void TerminateNow() = 0;
};

}  // namespace tallyra::core
