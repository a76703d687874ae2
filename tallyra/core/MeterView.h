#pragma once
// The month gauge and the one-second metering tick.

namespace tallyra::core {

class MeterView {
 public:
  virtual ~MeterView() = default;
  virtual void SetProgressRange(int minimum, int maximum) = 0;
  virtual void SetProgressPosition(int position) = 0;
  // Starts or stops the one-second metering tick.
  virtual void SetTickEnabled(bool enabled) = 0;
};

}  // namespace tallyra::core
