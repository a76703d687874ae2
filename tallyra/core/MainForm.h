#pragma once
// The main window's behaviour, apart from the window itself: settings and
// persisted state, the billing month, and the services the other parts of
// the main program call. The window implements MainFormView and forwards
// its events here. Methods are grouped by file:
//   MainFormSettings.cpp  LoadSettings, SaveTotals, SelectTimeServer, RunStartupProgram
//   MainFormRegistry.cpp  InitRegistryDefaults, LoadGuardSwitches, ReadDialClientPath
//   MainFormMonth.cpp     the billing month and the session count reset
//   MainFormLife.cpp      creation, close, exit sequence, event log, pop-ups
//   MainFormTray.cpp      tray icon, hot key, page and check-mark commands
//   MainFormHistory.cpp   the History section and its list
//   MainFormSession.cpp   connect, disconnect, session records, viewer commands
//   MainFormTick.cpp      the one-second metering tick

#include <cstdint>
#include <optional>
#include <string>

#include "common/IniFile.h"
#include "common/LocalDateTime.h"
#include "tallyra/core/MainFormPorts.h"
#include "tallyra/core/MainFormView.h"
#include "tallyra/core/MeterState.h"
#include "tallyra/core/PlannedParts.h"
#include "tallyra/core/ProcessExit.h"
#include "tallyra/core/SessionPorts.h"
#include "tallyra/core/SessionView.h"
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
  SessionView& session;
};

class MainForm {
 public:
  MainForm(MainFormPorts ports, MainFormViews views, SessionPorts sessionPorts, PlannedParts parts,
           ProcessExit& processExit);

  // --- settings and persisted state
  void LoadSettings();
  void SaveTotals();
  void InitRegistryDefaults();
  void LoadGuardSwitches();
  void SelectTimeServer(int line);
  void RunStartupProgram(const std::string& path);
  std::string ReadDialClientPath();

  // --- billing month
  LocalDateTime ComputeMonthEnd();
  void StoreMonthEnd();
  bool CheckMonthRollover();
  void ArchiveMonth();
  void LoadHistory();
  void RoundUpToMinute();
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
  void AddEventLine(std::string_view text);
  void ShowAlert(std::string_view title, std::string_view text);
  void RefreshStatusPopup();

  // --- tray icon, hot key and window commands
  void OnTrayMouseEnter();
  void OnTrayMouseLeave();
  void OnTrayRightButtonDown();
  void OnMinimized();
  void HotKey();
  void ShowPageRequested(int index);
  void ToggleTrayIconHidden();
  void TogglePopupsSilenced();
  void ToggleAlwaysOnTop();
  bool StatusPopupShown() const { return statusPopupShown_; }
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
  void ViewTodaysRecords();
  void ViewMonthsRecords();
  void ViewYearsRecords();
  void ViewAllRecords();
  void OnMeterTick();
  const SessionState& Session() const { return session_; }

  // --- state
  MeterState& Meter() { return meter_; }
  const MeterState& Meter() const { return meter_; }
  ProgramSettings& Settings() { return settings_; }
  const ProgramSettings& Settings() const { return settings_; }
  bool Starting() const { return starting_; }
  void SetStarting(bool starting) { starting_ = starting; }

  std::string ProgramFolder() const;  // ends with a backslash
  // The folder part of a program path, ending with its separator.
  static std::string FolderOf(const std::string& programPath);
  std::string IniPath() const;
  // A fresh ini object on Tallyra.ini, for one operation.
  IniFile OpenSettingsFile() const;

 private:
  void CloseStatusPopup();
  LocalDateTime ReadMonthEnd(const IniFile& ini, LocalDateTime fallback) const;
  [[nodiscard]] bool WriteMonthEnd(IniFile& ini, LocalDateTime monthEnd) const;
  // Logs a failed save of the month totals; `totalsUnsaved_` until one succeeds.
  void NoteTotalsSaved(bool saved);
  bool totalsUnsaved_ = false;

  MainFormPorts ports_;
  MainFormView& view_;
  MeterState meter_;
  ProgramSettings settings_;
  bool starting_ = false;

  WindowView& window_;
  PlannedParts parts_;
  ProcessExit& processExit_;
  std::optional<IniFile> settingsFile_;
  bool quitRequested_ = false;
  bool statusPopupShown_ = false;
  bool stopping_ = false;

  void StartViewer(std::string_view argument);
  void SaveRunningTotals();
  SessionPorts sessionPorts_;
  SessionView& sessionView_;
  SessionState session_;
};

}  // namespace tallyra::core
