#include "tallyra/options/LogicLink.h"

#include "tallyra/core/MonthTimeLabels.h"

namespace tallyra::options {

bool LogicLink::PopupsSilenced() const {
  return logic_.Checks().Checked(core::Action::SilencePopups);
}

void LogicLink::SetPopupsSilenced(bool silenced) { logic_.Commands().SetPopupsSilenced(silenced); }

void LogicLink::SetTrayIconHidden(bool hidden) { logic_.Commands().SetTrayIconHidden(hidden); }

void LogicLink::SetMonthBaseSeconds(std::int32_t seconds) {
  logic_.Month().SetUsedSeconds(seconds);
}

bool LogicLink::CanRun(core::Action action) const {
  return logic_.Actions().Bound(action) && logic_.Actions().Enabled(action);
}

void LogicLink::ReloadSettings() {
  logic_.Loader().Reload();
  // While online the tick shows the month each second; offline nothing
  // else would show the new allowance or used time.
  if (logic_.Session().IsOpen()) return;
  core::ShowMonthTime(logic_.Labels(), logic_.Month(), core::MonthTimeForm::Words);
  core::ShowRemainingTime(logic_.Labels(), logic_.Month(), core::MonthTimeForm::Words);
}

}  // namespace tallyra::options
