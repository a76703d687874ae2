#pragma once
// The main window's metering logic and the components it is built from:
// settings store, event log, pop-ups, tray commands, viewer launcher and
// month history. The window implements the views and forwards its events
// here or to the components. Methods are grouped by file:
//   MainFormSettings.cpp  LoadSettings, SaveTotals, SelectTimeServer, LoadGuardSwitches
//   MainFormLife.cpp      creation, close, exit sequence

#include <cstdint>
#include <optional>
#include <string>

#include "common/IniFile.h"
#include "common/LocalDateTime.h"
#include "tallyra/core/BillingMonth.h"
#include "tallyra/core/CheckMarks.h"
#include "tallyra/core/EventLog.h"
#include "tallyra/core/LabelBoard.h"
#include "tallyra/core/MainFormPorts.h"
#include "tallyra/core/MainFormView.h"
#include "tallyra/core/MonthHistory.h"
#include "tallyra/core/Notifications.h"
#include "tallyra/core/PlannedParts.h"
#include "tallyra/core/ProcessExit.h"
#include "tallyra/core/ProgramSettings.h"
#include "tallyra/core/SessionMeter.h"
#include "tallyra/core/SessionPorts.h"
#include "tallyra/core/SessionView.h"
#include "tallyra/core/SettingsStore.h"
#include "tallyra/core/TrayCommands.h"
#include "tallyra/core/ViewerLauncher.h"
#include "tallyra/core/WindowView.h"

namespace tallyra::core {

// The main window as the logic sees it.
struct MainFormViews {
  MainFormView& view;
  WindowView& window;
  EventLogView& eventLog;
  PopupView& popups;
  SessionView& session;
};

class MainForm {
 public:
  MainForm(MainFormPorts ports, MainFormViews views, SessionPorts sessionPorts, PlannedParts parts,
           ProcessExit& processExit);

  // --- the components the window's events go to
  EventLog& Events() { return eventLog_; }
  Notifications& Popups() { return notifications_; }
  TrayCommands& Commands() { return trayCommands_; }
  ViewerLauncher& Viewer() { return viewer_; }
  MonthHistory& History() { return history_; }
  SettingsStore& Store() { return store_; }

  // --- settings and persisted state
  void LoadSettings();
  void LoadGuardSwitches();
  void SelectTimeServer(int line);
  const ProgramSettings& Settings() const { return settings_; }

  // --- billing month
  BillingMonth& Month() { return month_; }
  const BillingMonth& Month() const { return month_; }

  // --- the online session and the metering tick
  SessionMeter& Session() { return session_; }
  const SessionMeter& Session() const { return session_; }

  // --- window life
  void RunCreationSequence();
  // The four exit commands ("退出..."): quit requested, then a close request.
  void ExitCommand();
  // True when the window may close; otherwise it stays, hidden or shown.
  bool ConfirmClose();
  // The exit sequence; runs at most once per process.
  void RunExitSequence();
  // WM_QUERYENDSESSION and WM_ENDSESSION (their result is 1).
  void EndSession();
  bool QuitRequested() const { return quitRequested_; }
  // --- state
  bool Starting() const { return starting_; }
  void SetStarting(bool starting) { starting_ = starting; }

 private:
  MainFormPorts ports_;
  MainFormView& view_;
  WindowView& window_;
  PlannedParts parts_;
  ProcessExit& processExit_;

  SettingsStore store_;
  EventLog eventLog_;
  LabelBoard labels_;
  CheckMarks checks_;
  Notifications notifications_;
  TrayCommands trayCommands_;
  ViewerLauncher viewer_;
  MonthHistory history_;
  BillingMonth month_;
  ProgramSettings settings_;
  SessionMeter session_;

  bool starting_ = false;
  bool quitRequested_ = false;
  bool stopping_ = false;
};

}  // namespace tallyra::core
