#pragma once
// The main window's metering logic and the components it is built from:
// settings store, event log, pop-ups, tray commands, viewer launcher and
// month history. The window implements the views and forwards its events
// here or to the components. Methods are grouped by file:
//   MainFormSettings.cpp  LoadSettings, SaveTotals, SelectTimeServer, LoadGuardSwitches
//   MainFormMonth.cpp     the billing month and the session count reset
//   MainFormLife.cpp      creation, close, exit sequence, status pop-up
//   MainFormSession.cpp   connect, disconnect, session records
//   MainFormTick.cpp      the one-second metering tick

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
#include "tallyra/core/MeterState.h"
#include "tallyra/core/MonthHistory.h"
#include "tallyra/core/Notifications.h"
#include "tallyra/core/PlannedParts.h"
#include "tallyra/core/ProcessExit.h"
#include "tallyra/core/SessionPorts.h"
#include "tallyra/core/SessionView.h"
#include "tallyra/core/SettingsStore.h"
#include "tallyra/core/TrayCommands.h"
#include "tallyra/core/ViewerLauncher.h"
#include "tallyra/core/WindowView.h"

namespace tallyra::core {

// Settings that LoadSettings leaves in the main window besides MeterState.
struct ProgramSettings {
  std::string startupProgram;
  bool hideIcon = false;
  int mode = 0;
  bool autoSyncTime = true;
  bool popupsSuppressed = false;  // DisPopup
  int maxEvent = 100;
  int maxUrl = 50;
  int blockedAds = 0;
  int blockedUrls = 0;
  std::string timeServer;
};

// The running session beside MeterState.
struct SessionState {
  // Set by the connect handler, cleared by the disconnect handler. Every
  // decision about recording asks this, never the detector's verdict: the
  // sampling thread changes that before this thread has handled the event.
  bool open = false;
  std::string sessionIp;      // the detector's IPAddress at connect
  std::string sessionDevice;  // its AdapterDescription at connect
  // The detector's byte totals at connect: the session's traffic is the
  // change from them.
  std::uint64_t connectBytesIn = 0;
  std::uint64_t connectBytesOut = 0;
  // The totals at the start of the stretch that the next record covers (a
  // month boundary closes one stretch and starts the next).
  std::uint64_t recordBytesIn = 0;
  std::uint64_t recordBytesOut = 0;
  // What the last closed session moved; the status pop-up shows it until the
  // next connect.
  std::uint64_t closedBytesIn = 0;
  std::uint64_t closedBytesOut = 0;
};

struct SessionTraffic {
  std::uint64_t in = 0;
  std::uint64_t out = 0;
};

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
  void SaveTotals();
  void LoadGuardSwitches();
  void SelectTimeServer(int line);
  const ProgramSettings& Settings() const { return settings_; }

  // --- billing month
  BillingMonth& Month() { return month_; }
  const BillingMonth& Month() const { return month_; }
  // At the month end: closes the running session's part in the month, then
  // starts the next month. False before the month end.
  bool CheckMonthRollover();
  // Asks, then restarts the running session's count.
  void RestartSessionCount();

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
  void RefreshStatusPopup();
  bool QuitRequested() const { return quitRequested_; }
  // The ini object kept open from creation to exit; null outside that time.
  IniFile* SettingsFile() { return settingsFile_ ? &*settingsFile_ : nullptr; }

  // --- online sessions and the metering tick
  // The detector's onConnected and onDisconnected; `index` is the dial-up entry
  // index, or -1. A connect while a session is open, a disconnect while none
  // is, and both after the exit sequence change nothing.
  void OnConnected(int index);
  void OnDisconnected(int index);
  // Closes the account of the running session (or of its part in the
  // month) and appends its record.
  void RecordSession();
  // The running session's traffic since connect goes into the month totals.
  void AddSessionTrafficToMonth();
  // The running session's traffic since connect; while offline, that of the
  // last session.
  SessionTraffic CurrentSessionTraffic() const;
  void OpenRecordsStore();
  std::string ConnectionTitle() const;
  void OnMeterTick();
  const SessionState& Session() const { return session_; }

  // --- state
  MeterState& Meter() { return meter_; }
  const MeterState& Meter() const { return meter_; }
  bool Starting() const { return starting_; }
  void SetStarting(bool starting) { starting_ = starting; }

 private:
  // Logs a failed save of the month totals; `totalsUnsaved_` until one succeeds.
  void NoteTotalsSaved(bool saved);
  void SaveRunningTotals();
  bool totalsUnsaved_ = false;

  MainFormPorts ports_;
  MainFormView& view_;
  WindowView& window_;
  SessionView& sessionView_;
  PlannedParts parts_;
  ProcessExit& processExit_;
  SessionPorts sessionPorts_;

  SettingsStore store_;
  EventLog eventLog_;
  LabelBoard labels_;
  CheckMarks checks_;
  Notifications notifications_;
  TrayCommands trayCommands_;
  ViewerLauncher viewer_;
  MonthHistory history_;
  BillingMonth month_;

  MeterState meter_;
  ProgramSettings settings_;
  bool starting_ = false;
  std::optional<IniFile> settingsFile_;
  bool quitRequested_ = false;
  bool stopping_ = false;
  SessionState session_;
};

}  // namespace tallyra::core
