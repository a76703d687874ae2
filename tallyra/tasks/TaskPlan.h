#pragma once
// The task plan page: one condition and one action chosen from two check
// lists, the description page of the condition, arming and disarming on the
// detector. The window forwards every choice, so nothing is read back.

#include <optional>
#include <string>

#include "common/platform/Clock.h"
#include "tallyra/core/MessageView.h"
#include "tallyra/core/PlannedParts.h"
#include "tallyra/tasks/AlarmControl.h"
#include "tallyra/tasks/TaskPlanTexts.h"
#include "tallyra/tasks/TaskPlanView.h"

namespace tallyra::tasks {

class TaskPlan final : public core::TaskPlanSetup {
 public:
  TaskPlan(TaskPlanView& view, core::MessageView& messages, AlarmControl& alarms,
           const Clock& clock);

  // At start-up: pickers to today and now, not armed.
  void ResetPickers() override;
  void WatchNoCondition() override;
  // The page came up: unarmed, its pickers go to today and now.
  void OnPageShown();

  // A check box was clicked; `checked` is its state now.
  void OnConditionClicked(int item, bool checked);
  void OnActionClicked(int item, bool checked);
  void OnMessageClicked();
  void OnDateChosen(LocalDateTime date);
  void OnTimeChosen(LocalDateTime time);
  void OnDirectionChosen(int index);
  void OnDurationChosen(int index);
  void OnComparisonChosen(int index);
  void OnThresholdChanged(int kilobytes);

  // "启用(&Y)": arms the checked condition; an error is shown and nothing
  // armed when the moment is not in the future. Without a checked condition
  // nothing happens.
  void Arm();
  // "禁用(&N)"
  void Disarm();

  bool Armed() const { return armed_; }
  std::optional<TaskCondition> Condition() const { return condition_; }
  std::optional<TaskAction> Action() const { return action_; }
  const std::string& Message() const { return message_; }
  // e.g. "网络发送速度持续1分钟小于1KB。"
  std::string TrafficDescription() const;
  // After the task fired: unarmed, nothing checked, the empty page; the
  // action captions and the message stay.
  void ResetAfterFiring();

 private:
  void SetPickersToNow();
  void AskMessage();
  void ArmTime();
  void ShowArmed(bool armed);

  TaskPlanView& view_;
  core::MessageView& messages_;
  AlarmControl& alarms_;
  const Clock& clock_;

  std::optional<TaskCondition> condition_;
  std::optional<TaskAction> action_;
  std::string message_;
  LocalDateTime date_;
  LocalDateTime time_;
  int direction_ = 0;
  int duration_ = 0;
  int comparison_ = 0;
  int thresholdKilobytes_ = 1;
  bool armed_ = false;
};

}  // namespace tallyra::tasks
