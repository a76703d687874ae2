/*
 * Flips one guard switch. The mark changes first, then the switch is stored, and any failure puts
 * the old mark back so the display matches what was stored.
 */
#include "tallyra/browsertools/GuardSwitchCommands.h"

#include "common/Names.h"
#include "tallyra/browsertools/RegistryMessages.h"

namespace tallyra::browsertools {

using core::Action;

void GuardSwitchCommands::Show(Action action, bool on) {
  core::ShowGuardSwitch(ports_.checks, ports_.commands, action, on);
}

void GuardSwitchCommands::Toggle(Action action) {
  const bool on = !ports_.checks.Checked(action);
  Show(action, on);
  const std::string guard = ports_.store.ProgramFolder() + std::string(names::kPagewardenDll);
  // PlaySound is stored even without the guard's file, since only the blocking switches depend on
  // it.
  if (action != Action::PlaySound && !ports_.files.FileExists(guard)) {
    ports_.messages.ShowMessage(core::MessageType::Warning, core::MessageButtons::Ok,
                                "文件丢失，请重新安装。");
    Show(action, !on);
    return;
  }
  if (!ports_.store.WriteGuardSwitch(action, on)) {
    ReportUnwritten(ports_.messages, core::GuardSwitchValue(action));
    Show(action, !on);
  }
}

}  // namespace tallyra::browsertools
