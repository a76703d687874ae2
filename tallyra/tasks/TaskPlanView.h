#pragma once
// The task plan page as its logic sees it.

#include <optional>
#include <string>
#include <string_view>

#include "common/LocalDateTime.h"

namespace tallyra::tasks {

// The pages of the task description panel.
enum class DescriptionPage { Empty = 0, Time = 1, Traffic = 2 };
enum class PlanField { Date, Time };

class TaskPlanView {
 public:
  virtual ~TaskPlanView() = default;
  virtual void CheckCondition(int item, bool checked) = 0;
  virtual void CheckAction(int item, bool checked) = 0;
  virtual void ShowDescriptionPage(DescriptionPage page) = 0;
  // The chosen action's caption on both description pages.
  virtual void SetActionCaption(std::string_view caption) = 0;
  virtual void SetMessage(std::string_view message) = 0;
  virtual void EnableMessage(bool enabled) = 0;
  virtual void SetPickers(LocalDateTime date, LocalDateTime time) = 0;
  // Armed: arming and the condition list disabled, disarming enabled;
  // otherwise the opposite.
  virtual void ShowArmed(bool armed) = 0;
  virtual void Focus(PlanField field) = 0;
  // The skinned input dialog; nullopt when cancelled.
  virtual std::optional<std::string> AskText(std::string_view title, std::string_view prompt,
                                             std::string_view initial) = 0;
};

}  // namespace tallyra::tasks
