#pragma once
// Reads Tallyra.ini and the program's registry key and hands each component
// its values: the month's terms and totals, the session's save period, the
// detector's mode and sampling period, the window's check marks, skin and
// tray icon, and the program's own settings.

#include "tallyra/core/BillingMonth.h"
#include "tallyra/core/CheckMarks.h"
#include "tallyra/core/CommandView.h"
#include "tallyra/core/DetectorPort.h"
#include "tallyra/core/EventLog.h"
#include "tallyra/core/LabelBoard.h"
#include "tallyra/core/MeterView.h"
#include "tallyra/core/Notifications.h"
#include "tallyra/core/ProgramSettings.h"
#include "tallyra/core/SessionMeter.h"
#include "tallyra/core/SettingsStore.h"
#include "tallyra/core/SkinView.h"
#include "tallyra/core/TrayCommands.h"
#include "tallyra/core/TrayView.h"

namespace tallyra::core {

struct SettingsLoaderViews {
  MeterView& meter;
  CommandView& commands;
  SkinView& skin;
  TrayView& tray;
};

// The components that take the loaded values.
struct SettingsTargets {
  ProgramSettings& settings;
  BillingMonth& month;
  SessionMeter& session;
  TrayCommands& commands;
  CheckMarks& checks;
  Notifications& notifications;
  EventLog& log;
  LabelBoard& labels;
};

class SettingsLoader {
 public:
  SettingsLoader(SettingsStore& store, DetectorPort& detector, SettingsLoaderViews views,
                 SettingsTargets targets);

  // During the window's creation: also runs the startup program, and a month
  // that ended while the program was not running closes without a record.
  void LoadAtStart();
  // After the options dialog: a running session keeps its figures.
  void Reload();
  // ServId: the line of timeserv.txt, or the built-in server.
  void SelectTimeServer(int line);
  // The browser guard's switches from the program's registry key.
  void LoadGuardSwitches();

  const ProgramSettings& Settings() const { return targets_.settings; }

 private:
  void Load(bool starting);

  SettingsStore& store_;
  DetectorPort& detector_;
  SettingsLoaderViews views_;
  SettingsTargets targets_;
};

}  // namespace tallyra::core
