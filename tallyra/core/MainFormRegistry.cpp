/*
 * Creates the program's machine-wide registry key when it can't be opened for reading, writing the
 * install folder and each switch's firstRun value. It then reads the switches into the window's
 * check marks and reads the dial client path.
 */
#include "common/Names.h"
#include "tallyra/core/MainForm.h"

namespace tallyra::core {
namespace {

struct GuardSwitch {
  std::string_view value;
  bool firstRun;  // also stands in for a value missing from an existing key
  Action action;
};
// LoadGuardSwitches reads these in this order, and creation writes each one's firstRun value.
constexpr GuardSwitch kGuardSwitches[] = {
    {names::kBlockUrlValue, false, Action::BlockUrls},
    {names::kBlockAdValue, true, Action::BlockAds},
    {names::kAdvBlockAdValue, false, Action::AdvancedAdBlocking},
    {names::kPlaySoundValue, false, Action::PlaySound},
};

}  // namespace

void MainForm::InitRegistryDefaults() {
  Registry& registry = ports_.registry;
  if (!registry.OpenKey(RegistryRoot::LocalMachine, names::kProgramKey, false,
                        RegistryAccess::ReadOnly)) {
    if (auto key = registry.OpenKey(RegistryRoot::LocalMachine, names::kProgramKey, true)) {
      key->WriteString(names::kInstallDirValue, ProgramFolder());
      for (const GuardSwitch& guard : kGuardSwitches) key->WriteBool(guard.value, guard.firstRun);
    }
  }
  // The key is opened the same way as in the creation call above, and its handle is dropped at
  // once.
  registry.OpenKey(RegistryRoot::LocalMachine, names::kBrowserHelperObjectKey, true);
}

void MainForm::LoadGuardSwitches() {
  auto key = ports_.registry.OpenKey(RegistryRoot::LocalMachine, names::kProgramKey, false,
                                     RegistryAccess::ReadOnly);
  if (!key) return;
  for (const GuardSwitch& guard : kGuardSwitches) {
    const bool on = key->ReadBool(guard.value).value_or(guard.firstRun);
    view_.SetActionChecked(guard.action, on);
    // Only the URL block switch has a toolbar button, kept in step with its check mark.
    if (guard.action == Action::BlockUrls) view_.SetToolbarButtonDown(ToolbarButton::BlockUrls, on);
  }
}

std::string MainForm::ReadDialClientPath() {
  auto key = ports_.registry.OpenKey(RegistryRoot::LocalMachine, names::kDialClientKey, false,
                                     RegistryAccess::ReadOnly);
  // An absent key gives an empty path.
  return key ? key->ReadString(names::kDialClientPathValue) : std::string();
}

}  // namespace tallyra::core
