#pragma once
// The four switches the browser guard reads when a browser window opens:
// "拦截网址", "普通", "智能" and "允许声音提示". Each is a check command
// mirrored in the program's registry key.

#include <string>

#include "common/platform/FileSystem.h"
#include "tallyra/core/Action.h"
#include "tallyra/core/CheckMarks.h"
#include "tallyra/core/CommandView.h"
#include "tallyra/core/MessageView.h"
#include "tallyra/core/SettingsStore.h"

namespace tallyra::browsertools {

struct GuardSwitchPorts {
  const FileSystem& files;
  core::SettingsStore& store;
  core::CheckMarks& checks;
  core::CommandView& commands;  // the "拦截网址" toolbar button
  core::MessageView& messages;
};

class GuardSwitchCommands {
 public:
  explicit GuardSwitchCommands(GuardSwitchPorts ports) : ports_(ports) {}

  // Flips the switch and stores it. The three blocking switches need the
  // guard's file beside the program. A switch that could not be stored
  // keeps its old mark, so the mark always tells what the guard will do.
  void Toggle(core::Action action);

 private:
  void Show(core::Action action, bool on);

  GuardSwitchPorts ports_;
};

}  // namespace tallyra::browsertools
