#pragma once
// The parts of the main program that the main window's creation and exit
// sequence call into. Each part overrides what it owns; until it exists the
// step does nothing.

#include <string>

namespace tallyra::core {

class WindowParts {
 public:
  virtual ~WindowParts() = default;

  // Task plan: the date and time pickers to today and now, EnClose enabled,
  // DisClose disabled.
  virtual void ResetTaskPlanPickers() {}
  // The detector's HostName.
  virtual std::string LocalHostName() { return {}; }
  virtual void CreateVisitedAddresses() {}
  virtual void ReleaseVisitedAddresses() {}
  // The remembered row of the connection list view becomes -1 (none).
  virtual void ForgetConnectionViewRow() {}
  // Fills the dial-up entry list when the detector has its dial-up control.
  virtual void FillDialEntryList() {}
  virtual void ClearDialRefreshFlag() {}
  // The detector's OtherMonitorType becomes ctUnknow: no task condition watched.
  virtual void WatchNoTaskCondition() {}
  virtual void RegisterGuardAddIn(bool /*registered*/) {}
  // The time synchronisation action actSyncTime.
  virtual void SyncTime() {}
  // Runs before a page is shown (refreshing what the page lists).
  virtual void BeforePageShown(int /*index*/) {}

  // Ends the process at once, exit code 0, without running anything more.
  virtual void TerminateProcessNow() = 0;
};

}  // namespace tallyra::core
