/*
 * Keeps the task plan page's choices and arms the detector's alarm from them. The window reports
 * each click and picker change through the On methods, which check indexes, keep at most one
 * condition and one action checked by unchecking the previous item, and store the values. Arm then
 * builds either a time alarm from date_ and time_ or a traffic condition from the stored indexes.
 * armed_ blocks condition changes and picker resets until Disarm or ResetAfterFiring clears it.
 */
#include "tallyra/tasks/TaskPlan.h"

#include <algorithm>

namespace tallyra::tasks {
namespace {

// The pickers show hours and minutes, so a chosen time is the start of its
// minute whatever seconds the picker holds.
LocalDateTime WholeMinutes(LocalDateTime value) {
  CivilDateTime fields = value.Fields();
  fields.second = 0;
  fields.millisecond = 0;
  // If the fields cannot be turned back into a moment, the value is kept with its seconds.
  return LocalDateTime::FromFields(fields).value_or(value);
}

// Whether `index` picks one of `count` entries.
bool Picks(int index, std::size_t count) {
  // Negative indexes are rejected before the cast, so -1 from an empty selection is ignored.
  return index >= 0 && static_cast<std::size_t>(index) < count;
}

}  // namespace

TaskPlan::TaskPlan(TaskPlanView& view, core::MessageView& messages, AlarmControl& alarms,
                   const Clock& clock)
    : view_(view), messages_(messages), alarms_(alarms), clock_(clock) {
  SetPickersToNow();
}

void TaskPlan::ResetPickers() {
  SetPickersToNow();
  ShowArmed(false);
}

void TaskPlan::WatchNoCondition() { alarms_.Disarm(); }

void TaskPlan::OnPageShown() {
  // While armed, the pickers keep the values that were armed.
  if (!armed_) SetPickersToNow();
}

void TaskPlan::SetPickersToNow() {
  const LocalDateTime now = WholeMinutes(clock_.Now());
  date_ = now.Date();
  time_ = now;
  view_.SetPickers(date_, time_);
}

void TaskPlan::OnConditionClicked(int item, bool checked) {
  // The condition cannot change while armed, even if a click gets through.
  if (!Picks(item, kConditionCaptions.size()) || armed_) return;
  // Checking another item unchecks the earlier one, so the list acts as a single choice;
  // unchecking the same item leaves nothing chosen.
  if (condition_ && static_cast<int>(*condition_) != item) {
    view_.CheckCondition(static_cast<int>(*condition_), false);
  }
  condition_.reset();
  if (!checked) {
    view_.ShowDescriptionPage(DescriptionPage::Empty);
    return;
  }
  condition_ = static_cast<TaskCondition>(item);
  view_.ShowDescriptionPage(*condition_ == TaskCondition::Time ? DescriptionPage::Time
                                                               : DescriptionPage::Traffic);
}

void TaskPlan::OnActionClicked(int item, bool checked) {
  if (!Picks(item, kActionCaptions.size())) return;
  if (action_ && static_cast<int>(*action_) != item) {
    view_.CheckAction(static_cast<int>(*action_), false);
  }
  action_.reset();
  if (!checked) {
    view_.SetActionCaption("");
    message_.clear();
    view_.SetMessage(message_);
    return;
  }
  action_ = static_cast<TaskAction>(item);
  view_.SetActionCaption(kActionCaptions[item]);
  const bool popup = *action_ == TaskAction::Message || *action_ == TaskAction::NotificationPopup;
  // A message is asked for only when a pop-up action is paired with the time condition; otherwise
  // the message is cleared and its field disabled.
  if (condition_ != TaskCondition::Time || !popup) {
    message_.clear();
    view_.SetMessage(message_);
    view_.EnableMessage(false);
    return;
  }
  view_.EnableMessage(true);
  AskMessage();
}

void TaskPlan::OnMessageClicked() { AskMessage(); }

void TaskPlan::AskMessage() {
  // A cancelled dialog keeps the earlier message.
  if (auto answer = view_.AskText(kMessageTitle, kMessagePrompt, message_)) {
    message_ = std::move(*answer);
  }
  view_.SetMessage(message_);
}

void TaskPlan::OnDateChosen(LocalDateTime date) { date_ = date.Date(); }
void TaskPlan::OnTimeChosen(LocalDateTime time) { time_ = WholeMinutes(time); }

void TaskPlan::OnDirectionChosen(int index) {
  if (Picks(index, kDirectionCaptions.size())) direction_ = index;
}
void TaskPlan::OnDurationChosen(int index) {
  if (Picks(index, kDurations.size())) duration_ = index;
}
void TaskPlan::OnComparisonChosen(int index) {
  if (Picks(index, kComparisonCaptions.size())) comparison_ = index;
}
void TaskPlan::OnThresholdChanged(int kilobytes) {
  // e.g. 12000 becomes 9999 and -5 becomes 0.
  thresholdKilobytes_ = std::clamp(kilobytes, 0, kMaxThresholdKilobytes);
}

void TaskPlan::Arm() {
  if (!condition_ || armed_) return;
  if (*condition_ == TaskCondition::Time) {
    ArmTime();
    return;
  }
  detector::TrafficCondition traffic;
  // Index 1 is received, and comparison index 0 means below.
  traffic.received = direction_ == 1;
  traffic.cycles = kDurations[duration_].cycles;
  traffic.below = comparison_ == 0;
  // Kilobytes to bytes: 1 gives 1024, and the largest, 9999, gives 10238976.
  traffic.threshold = static_cast<std::uint32_t>(thresholdKilobytes_) * 1024;
  alarms_.ArmTraffic(traffic);
  ShowArmed(true);
}

void TaskPlan::ArmTime() {
  const LocalDateTime now = clock_.Now();
  // A date before today is refused; today passes here and the time check decides.
  if (date_ < now.Date()) {
    messages_.ShowMessage(core::MessageType::Error, core::MessageButtons::Ok, kDateError);
    view_.Focus(PlanField::Date);
    return;
  }
  // The alarm takes its day from date_ and its hour and minute from time_.
  CivilDateTime moment = date_.Fields();
  const CivilDateTime timeOfDay = time_.Fields();
  moment.hour = timeOfDay.hour;
  moment.minute = timeOfDay.minute;
  moment.second = 0;
  const auto alarm = LocalDateTime::FromFields(moment);
  // e.g. at 10:30:20 a chosen 10:30 today becomes 10:30:00, which is not after now, so it is
  // refused; a moment that cannot be built is refused too.
  if (!alarm || *alarm <= now) {
    messages_.ShowMessage(core::MessageType::Error, core::MessageButtons::Ok, kTimeError);
    view_.Focus(PlanField::Time);
    return;
  }
  alarms_.ArmTime(*alarm);
  ShowArmed(true);
}

void TaskPlan::Disarm() {
  ShowArmed(false);
  alarms_.Disarm();
}

void TaskPlan::ShowArmed(bool armed) {
  armed_ = armed;
  view_.ShowArmed(armed);
}

std::string TaskPlan::TrafficDescription() const {
  // The indexes are always valid, because the setters store only checked picks.
  return "网络" + std::string(kDirectionCaptions[direction_]) + "持续" +
         std::string(kDurations[duration_].caption) +
         std::string(kComparisonCaptions[comparison_]) + std::to_string(thresholdKilobytes_) +
         "KB。";
}

void TaskPlan::ResetAfterFiring() {
  ShowArmed(false);
  // The boxes are unchecked while the indexes are still known, before the optionals are reset.
  if (condition_) view_.CheckCondition(static_cast<int>(*condition_), false);
  if (action_) view_.CheckAction(static_cast<int>(*action_), false);
  condition_.reset();
  action_.reset();
  view_.ShowDescriptionPage(DescriptionPage::Empty);
}

}  // namespace tallyra::tasks
