#include "tallyra/options/LogicLink.h"

#include "tallyra/core/Formatters.h"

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
  const core::BillingMonth& month = logic_.Month();
  logic_.Labels().Set(core::Label::MonthTime, core::FormatDuration(month.BaseSeconds()));
  logic_.Labels().Set(
      core::Label::RemainingTime,
      core::FormatDuration(std::int64_t{month.AllowanceSeconds()} - month.BaseSeconds()));
}

}  // namespace tallyra::options
