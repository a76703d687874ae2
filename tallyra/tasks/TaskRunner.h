#pragma once
// What happens when the armed task's condition is met: the task is disarmed,
// its description written, its action carried out and logged, and the page
// made ready for a new task.

#include <string>
#include <string_view>

#include "common/platform/Clock.h"
#include "tallyra/tasks/Countdown.h"
#include "tallyra/tasks/TaskPlan.h"

namespace tallyra::tasks {

// What a fired task shows, on the main window.
class TaskOutcomeView {
 public:
  virtual ~TaskOutcomeView() = default;
  // The skinned message box with an OK button.
  virtual void ShowInformation(std::string_view text) = 0;
  virtual void ShowError(std::string_view text) = 0;
  // The alert pop-up; shows nothing while pop-ups are switched off.
  virtual void ShowAlert(std::string_view title, std::string_view text) = 0;
  virtual void AddEventLine(std::string_view text) = 0;
};

struct CountdownResult {
  bool confirmed = false;
  std::string failure;  // see Countdown::Failure
};

// Runs the countdown window modally and tells how it ended.
class CountdownPrompt {
 public:
  virtual ~CountdownPrompt() = default;
  virtual CountdownResult Run(MachineAction action, const std::string& description) = 0;
};

struct TaskRunnerPorts {
  const Clock& clock;
  const RegionalSettings& regional;
  AlarmControl& alarms;
  TaskOutcomeView& outcomes;
  CountdownPrompt& countdown;
};

class TaskRunner {
 public:
  TaskRunner(TaskPlan& plan, TaskRunnerPorts ports);

  // The detector's alarm, on the UI thread. A report that comes after the
  // task was disarmed by hand is ignored.
  void OnAlarm();

  // "现在是：<time>\r\n" and the condition's part.
  std::string Description() const;

 private:
  TaskPlan& plan_;
  TaskRunnerPorts ports_;
};

}  // namespace tallyra::tasks
