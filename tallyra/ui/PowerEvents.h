#pragma once
// The system's sleep and wake-up as the window reports them.

namespace tallyra::ui {

class PowerEvents {
 public:
  virtual ~PowerEvents() = default;
  // The system is about to sleep.
  virtual void Suspending() = 0;
  // The system woke up; may come more than once per sleep.
  virtual void Resumed() = 0;
};

}  // namespace tallyra::ui
