#pragma once
// What the main window's creation, exit, connect and page commands ask of
// the feature components (task plan, browsing history, connection list,
// dial-up panel, browser guard, clock sync, skins, options, update check),
// each through the small interface it implements.

namespace tallyra::core {

class TaskPlanSetup {
 public:
  virtual ~TaskPlanSetup() = default;
  // The date and time pickers to today and now, closing enabled, cancelling disabled.
  virtual void ResetPickers() = 0;
  // No task condition is watched until the user arms one.
  virtual void WatchNoCondition() = 0;
};

class VisitedAddresses {
 public:
  virtual ~VisitedAddresses() = default;
  virtual void Create() = 0;
  virtual void Release() = 0;
};

class ConnectionListSelection {
 public:
  virtual ~ConnectionListSelection() = default;
  // The remembered row of the connection list becomes none.
  virtual void Forget() = 0;
};

enum class AutoRefresh { EverySecond, EveryThreeSeconds, EveryFiveSeconds };

class ConnectionListCommands {
 public:
  virtual ~ConnectionListCommands() = default;
  // "刷新连接列表" (F5)
  virtual void Refresh() = 0;
  // "每隔一秒", "每隔三秒", "每隔五秒"
  virtual void ChooseAutoRefresh(AutoRefresh period) = 0;
};

class DialEntryPanel {
 public:
  virtual ~DialEntryPanel() = default;
  // Fills the dial-up entry list when the detector has its dial-up control.
  virtual void FillEntries() = 0;
  virtual void ClearRefreshFlag() = 0;
  // "连接(&C)", "断开(&D)" and the file menu's "网络连接" commands.
  virtual void Connect() = 0;
  virtual void Disconnect() = 0;
  virtual void AddEntry() = 0;
  virtual void EditEntry() = 0;
  virtual void ViewEntry() = 0;
  virtual void RefreshEntry() = 0;
  virtual void RefreshEntries() = 0;
};

class GuardAddIn {
 public:
  virtual ~GuardAddIn() = default;
  virtual void SetRegistered(bool registered) = 0;
};

class ClockSync {
 public:
  virtual ~ClockSync() = default;
  virtual void SyncNow() = 0;
};

// "载入皮肤...", "清除皮肤(&C)" and "载入默认界面(&D)".
class SkinCommands {
 public:
  virtual ~SkinCommands() = default;
  virtual void LoadSkinFile() = 0;
  virtual void ClearSkin() = 0;
  virtual void LoadBuiltInSkin() = 0;
};

// "检查新版本..."
class UpdateCheckCommand {
 public:
  virtual ~UpdateCheckCommand() = default;
  virtual void CheckForUpdate() = 0;
};

class PageContents {
 public:
  virtual ~PageContents() = default;
  // Refreshes what page `index` lists before it is shown.
  virtual void RefreshBeforeShown(int index) = 0;
};

// "选项": the options dialog, then the settings reloaded after OK.
class OptionsCommand {
 public:
  virtual ~OptionsCommand() = default;
  virtual void ShowOptions() = 0;
};

struct PlannedParts {
  TaskPlanSetup& taskPlan;
  VisitedAddresses& visitedAddresses;
  ConnectionListSelection& connectionList;
  ConnectionListCommands& connectionCommands;
  DialEntryPanel& dialEntries;
  GuardAddIn& guard;
  ClockSync& clockSync;
  PageContents& pages;
  SkinCommands& skins;
  OptionsCommand& options;
  UpdateCheckCommand& updateCheck;
};

}  // namespace tallyra::core
