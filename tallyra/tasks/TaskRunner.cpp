/*
 * Carries out a fired task. It disarms the alarms, builds the description from the clock, the
 * regional time pattern and the plan, and hands the action to the countdown or the outcome view.
 * It then logs the outcome and resets the plan.
 */
#include "tallyra/tasks/TaskRunner.h"

namespace tallyra::tasks {

TaskRunner::TaskRunner(TaskPlan& plan, TaskRunnerPorts ports) : plan_(plan), ports_(ports) {}

std::string TaskRunner::Description() const {
  std::string text =
      "现在是：" + FormatDateTime(ports_.clock.Now(), ports_.regional.LongTimePattern()) + "\r\n";
  // A traffic task describes its condition; a time task shows the user's message instead, which
  // may be empty.
  if (plan_.Condition() == TaskCondition::Traffic) return text + plan_.TrafficDescription();
  return text + plan_.Message();
}

void TaskRunner::OnAlarm() {
  if (!plan_.Armed()) return;
  ports_.alarms.Disarm();
  const std::string description = Description();
  std::string failure;
  if (const auto action = plan_.Action()) {
    switch (*action) {
      case TaskAction::ShutDown:
      case TaskAction::Restart:
      case TaskAction::HangUp:
        // The cast holds because these three share their values with MachineAction.
        failure = ports_.countdown.Run(static_cast<MachineAction>(*action), description).failure;
        break;
      case TaskAction::Message:
        ports_.outcomes.ShowInformation(description);
        break;
      case TaskAction::NotificationPopup:
        ports_.outcomes.ShowAlert(kAlertTitle, description);
        break;
    }
  }
  // The description is logged for every fired task, even one with no action; a failure is logged
  // after it and then shown as an error.
  ports_.outcomes.AddEventLine(description);
  if (!failure.empty()) {
    ports_.outcomes.AddEventLine(failure);
    ports_.outcomes.ShowError(failure);
  }
  plan_.ResetAfterFiring();
}

}  // namespace tallyra::tasks
