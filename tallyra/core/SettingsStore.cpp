/*
 * Places the ini file beside the running program and keeps the install folder and the browser
 * guard's four switches in the program's registry key. It also reads the time server list and the
 * dial client path, and opens the startup program through the shell. kGuardSwitches matches
 * kGuardSwitchActions by position, so reads, writes and the action-to-value lookup all pair an
 * action with its registry value by index.
 */
#include "tallyra/core/SettingsStore.h"

#include <algorithm>

#include "common/Names.h"
#include "common/TextLines.h"

namespace tallyra::core {
namespace {

struct GuardSwitch {
  std::string_view value;
  bool firstRun;  // also stands in for a value missing from an existing key
};
// Order and count must match kGuardSwitchActions, since both ReadGuardSwitches and
// GuardSwitchValue index this table by that position.
constexpr GuardSwitch kGuardSwitches[] = {
    {names::kBlockUrlValue, false},
    {names::kBlockAdValue, true},
    {names::kAdvBlockAdValue, false},
    {names::kPlaySoundValue, false},
};

// Only spaces and tabs are stripped from either end.
std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

SettingsStore::SettingsStore(SettingsPorts ports) : ports_(std::move(ports)) {}

std::string SettingsStore::FolderOf(const std::string& programPath) {
  // "C:\Tallyra\Tallyra.exe" gives "C:\Tallyra\"; a path with no separator gives an empty folder.
  auto slash = programPath.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : programPath.substr(0, slash + 1);
}

std::string SettingsStore::ProgramFolder() const { return FolderOf(ports_.programPath); }

std::string SettingsStore::IniPath() const {
  const std::string folder = ProgramFolder();
  // The name is taken after the folder, so dots in folder names are ignored: "Tallyra.exe" loses
  // ".exe" and becomes "C:\Tallyra\Tallyra.ini", and a name with no dot just gains ".ini".
  std::string name = ports_.programPath.substr(folder.size());
  auto dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  return folder + name + ".ini";
}

IniFile SettingsStore::Open() const {
  return IniFile(IniPorts{ports_.files, ports_.locks, ports_.codec}, IniPath());
}

void SettingsStore::InitRegistryDefaults() {
  Registry& registry = ports_.registry;
  const std::string folder = ProgramFolder();
  // Existence is tested read-only, and the key is reopened for writing only when the stored folder
  // differs. Only the branch for a missing key passes true.
  if (auto existing = registry.OpenKey(RegistryRoot::LocalMachine, names::kProgramKey, false,
                                       RegistryAccess::ReadOnly)) {
    // The guard reads url.txt from InstallDir: after the program folder
    // moved, the blacklist that the program edits is the new folder's.
    if (existing->ReadString(names::kInstallDirValue) != folder) {
      if (auto key = registry.OpenKey(RegistryRoot::LocalMachine, names::kProgramKey, false))
        key->WriteString(names::kInstallDirValue, folder);
    }
  } else if (auto key = registry.OpenKey(RegistryRoot::LocalMachine, names::kProgramKey, true)) {
    key->WriteString(names::kInstallDirValue, folder);
    for (const GuardSwitch& guard : kGuardSwitches) key->WriteBool(guard.value, guard.firstRun);
  }
  // Done on every call, whether or not the program key existed; the opened key is not used.
  registry.OpenKey(RegistryRoot::LocalMachine, names::kBrowserHelperObjectKey, true);
}

std::optional<GuardSwitches> SettingsStore::ReadGuardSwitches() const {
  auto key = ports_.registry.OpenKey(RegistryRoot::LocalMachine, names::kProgramKey, false,
                                     RegistryAccess::ReadOnly);
  if (!key) return std::nullopt;
  GuardSwitches switches{};
  for (std::size_t i = 0; i < switches.size(); ++i)
    switches[i] = key->ReadBool(kGuardSwitches[i].value).value_or(kGuardSwitches[i].firstRun);
  return switches;
}

std::string_view GuardSwitchValue(Action action) {
  const auto found = std::ranges::find(kGuardSwitchActions, action);
  if (found == kGuardSwitchActions.end()) return {};
  // The action's index in kGuardSwitchActions selects the value, so BlockAds at index 1 gives
  // kBlockAdValue.
  return kGuardSwitches[found - kGuardSwitchActions.begin()].value;
}

void ShowGuardSwitch(CheckMarks& checks, CommandView& commands, Action action, bool on) {
  checks.Set(action, on);
  if (action == Action::BlockUrls) commands.SetToolbarButtonDown(ToolbarButton::BlockUrls, on);
}

bool SettingsStore::WriteGuardSwitch(Action action, bool on) {
  const std::string_view value = GuardSwitchValue(action);
  if (value.empty()) return false;
  auto key = ports_.registry.OpenKey(RegistryRoot::LocalMachine, names::kProgramKey, false);
  return key && key->WriteBool(value, on);
}

std::string SettingsStore::ReadDialClientPath() const {
  auto key = ports_.registry.OpenKey(RegistryRoot::LocalMachine, names::kDialClientKey, false,
                                     RegistryAccess::ReadOnly);
  return key ? key->ReadString(names::kDialClientPathValue) : std::string();
}

std::optional<std::string> SettingsStore::ReadTimeServer(int line) const {
  auto lines =
      LoadLines(ports_.files, ports_.codec, ProgramFolder() + std::string(names::kTimeServerFile));
  // A negative or past-the-end line yields none, and the loader then keeps its current server or
  // the default one.
  if (!lines || line < 0 || static_cast<std::size_t>(line) >= lines->size()) return std::nullopt;
  return std::string(TrimBlanks((*lines)[static_cast<std::size_t>(line)]));
}

void SettingsStore::RunStartupProgram(const std::string& path) {
  if (!path.empty()) ports_.shell.Open(path);
}

}  // namespace tallyra::core
