#pragma once
// The confirmation window before a shutdown, restart or hang-up: 15 seconds
// counted on a gauge, then the operation is carried out unless cancelled.

#include <functional>
#include <string>
#include <string_view>

#include "tallyra/tasks/MachinePorts.h"

namespace tallyra::tasks {

enum class MachineAction { ShutDown = 0, Restart = 1, HangUp = 2 };

inline constexpr int kCountdownSeconds = 15;

class CountdownView {
 public:
  virtual ~CountdownView() = default;
  virtual void SetCaption(std::string_view caption) = 0;
  virtual void SetNotice(std::string_view notice) = 0;
  virtual void SetDescription(std::string_view description) = 0;
  virtual void SetProgress(int seconds) = 0;
  // Restores a minimised program and makes it the foreground.
  virtual void BringProgramToFront() = 0;
  virtual void Close() = 0;
};

// Ticks once a second on the UI thread until stopped.
class SecondTimer {
 public:
  virtual ~SecondTimer() = default;
  virtual void Start(std::function<void()> onSecond) = 0;
  virtual void Stop() = 0;
};

class Countdown {
 public:
  Countdown(CountdownView& view, SecondTimer& timer, MachinePorts machine, MachineAction action,
            std::string description);

  void Start();
  void OnSecond();
  // "确定(&O)", by the user or at the fifteenth second.
  void Confirm();
  // "取消(&C)" or the window closed.
  void Cancel();

  bool Confirmed() const { return confirmed_; }
  // Why the system refused a confirmed shutdown or restart; empty otherwise.
  const std::string& Failure() const { return failure_; }

 private:
  void CarryOut();

  CountdownView& view_;
  SecondTimer& timer_;
  MachinePorts machine_;
  MachineAction action_;
  std::string description_;
  int seconds_ = 0;
  bool finished_ = false;
  bool confirmed_ = false;
  std::string failure_;
};

}  // namespace tallyra::tasks
