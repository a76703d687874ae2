#include "tallyra/options/LogicLink.h"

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

}  // namespace tallyra::options
