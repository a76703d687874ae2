#pragma once
// Where the program's settings live: Tallyra.ini beside the program, the
// program's registry key, and the files that sit in the program folder.

#include <array>
#include <optional>
#include <string>

#include "common/IniFile.h"
#include "common/platform/FileSystem.h"
#include "common/platform/Registry.h"
#include "common/platform/Shell.h"
#include "common/platform/TextCodec.h"
#include "tallyra/core/CheckMarks.h"
#include "tallyra/core/CommandView.h"

namespace tallyra::core {

struct SettingsPorts {
  FileSystem& files;
  LockProvider& locks;
  const TextCodec& codec;
  Registry& registry;
  Shell& shell;
  // Full path of the running program, e.g. "C:\Tallyra\Tallyra.exe".
  std::string programPath;
};

// The browser guard's four switches, in the order of their commands here.
inline constexpr std::array<Action, 4> kGuardSwitchActions = {
    Action::BlockUrls, Action::BlockAds, Action::AdvancedAdBlocking, Action::PlaySound};
using GuardSwitches = std::array<bool, 4>;
// The registry value of one of kGuardSwitchActions; empty for another action.
std::string_view GuardSwitchValue(Action action);
// Shows a guard switch as on or off: its check mark and, for "拦截网址", the
// toolbar button.
void ShowGuardSwitch(CheckMarks& checks, CommandView& commands, Action action, bool on);

class SettingsStore {
 public:
  explicit SettingsStore(SettingsPorts ports);

  // The folder part of a program path, ending with its separator.
  static std::string FolderOf(const std::string& programPath);
  std::string ProgramFolder() const;  // ends with a backslash
  std::string IniPath() const;
  // A fresh ini object on Tallyra.ini, for one operation.
  IniFile Open() const;

  // On the first start: the program key with the install folder and the
  // guard's first-run switches; the browser helper key always.
  void InitRegistryDefaults();
  // Missing values read as their first-run state; no key, no switches.
  std::optional<GuardSwitches> ReadGuardSwitches() const;
  // Stores one of kGuardSwitchActions' switches in the program's key, which
  // it does not create. False when the key is missing or refused the value.
  [[nodiscard]] bool WriteGuardSwitch(Action action, bool on);
  std::string ReadDialClientPath() const;
  // Line `line` of the time server list, trimmed; none when the file or the
  // line is missing.
  std::optional<std::string> ReadTimeServer(int line) const;
  void RunStartupProgram(const std::string& path);

 private:
  SettingsPorts ports_;
};

}  // namespace tallyra::core
