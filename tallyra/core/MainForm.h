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

#include <cstdint>
#include <optional>
#include <string>

#include "common/IniFile.h"
#include "common/LocalDateTime.h"
#include "tallyra/core/MainFormPorts.h"
#include "tallyra/core/MainFormView.h"
#include "tallyra/core/MeterState.h"
#include "tallyra/core/WindowParts.h"
#include "tallyra/core/WindowView.h"

namespace tallyra::core {

// Settings that LoadSettings leaves in the main window besides MeterState.
struct MainSettings {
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

class MainForm {
 public:
  MainForm(MainFormPorts ports, MainFormView& view);

  // --- settings and persisted state
  void LoadSettings();
  // False when Tallyra.ini could not be written.
  bool SaveTotals();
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
  // actTimeZero: asks, then restarts the running session's count.
  void actTimeZeroExecute();

  // --- window life; AttachWindow comes before any of these
  void AttachWindow(WindowView& window, WindowParts& parts);
  void FormCreate();
  // The four exit commands ("退出..."): quit requested, then a close request.
  void ExitCommand();
  // True when the window may close; otherwise it stays, hidden or shown.
  bool FormCloseQuery();
  // The exit sequence; runs at most once per process.
  void actStopProcExecute();
  // WM_QUERYENDSESSION and WM_ENDSESSION (their result is 1).
  void EndSession();
  void AddEventLine(std::string_view text);
  void ShowAlert(std::string_view title, std::string_view text);
  void RefreshStatusPopup();

  // --- tray icon, hot key and window commands
  void TrayIconMouseEnter();
  void TrayIconMouseExit();
  void TrayIconRightButtonDown();
  void AppEventsMinimize();
  void HotKey();
  void ShowPageCommand(int index);
  void actIconVisbleExecute();
  void actDisMsnPopExecute();
  void actOnTopExecute();
  bool StatusPopupShown() const { return statusPopupShown_; }
  bool QuitRequested() const { return quitRequested_; }
  // The ini object kept open from creation to exit; null outside that time.
  IniFile* SettingsFile() { return settingsFile_ ? &*settingsFile_ : nullptr; }

  // --- state
  MeterState& Meter() { return meter_; }
  const MeterState& Meter() const { return meter_; }
  MainSettings& Settings() { return settings_; }
  const MainSettings& Settings() const { return settings_; }
  bool Starting() const { return starting_; }
  void SetStarting(bool starting) { starting_ = starting; }

  std::string ProgramFolder() const;  // ends with a backslash
  std::string IniPath() const;
  // A fresh ini object on Tallyra.ini, for one operation.
  IniFile OpenSettingsFile() const;

 private:
  void CloseStatusPopup();
  LocalDateTime ReadMonthEnd(const IniFile& ini, LocalDateTime fallback) const;
  void WriteMonthEnd(IniFile& ini, LocalDateTime monthEnd) const;

  MainFormPorts ports_;
  MainFormView& view_;
  MeterState meter_;
  MainSettings settings_;
  bool starting_ = false;

  WindowView* window_ = nullptr;
  WindowParts* parts_ = nullptr;
  std::optional<IniFile> settingsFile_;
  bool quitRequested_ = false;
  bool statusPopupShown_ = false;
  bool stopping_ = false;
};

}  // namespace tallyra::core
