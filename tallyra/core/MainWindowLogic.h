/*
 * Declares MainWindowLogic, the one object that owns every main-window component and wires them
 * together by reference at construction. The window reaches the components through the accessors
 * and forwards its events to them, and commands pass through the router whose handlers this object
 * binds. Components keep references to one another and handlers capture this, so the object must
 * stay in place for its whole life.
 */
#pragma once
// The logic behind Tallyra's main window, built in one step from the
// system's ports and the window's views: each component owns its state and
// sees only the views it uses. The window forwards its events to them.

#include <string>

#include "tallyra/core/ActionRouter.h"
#include "tallyra/core/BillingMonth.h"
#include "tallyra/core/CheckMarks.h"
#include "tallyra/core/CommandView.h"
#include "tallyra/core/DialogView.h"
#include "tallyra/core/EventLog.h"
#include "tallyra/core/EventLogSaver.h"
#include "tallyra/core/EventLogView.h"
#include "tallyra/core/FaultNotices.h"
#include "tallyra/core/HistoryView.h"
#include "tallyra/core/LabelBoard.h"
#include "tallyra/core/LabelView.h"
#include "tallyra/core/MainWindowPorts.h"
#include "tallyra/core/MessageView.h"
#include "tallyra/core/MeterView.h"
#include "tallyra/core/MonthHistory.h"
#include "tallyra/core/Notifications.h"
#include "tallyra/core/PlannedParts.h"
#include "tallyra/core/PopupView.h"
#include "tallyra/core/ProcessExit.h"
#include "tallyra/core/ProgramSettings.h"
#include "tallyra/core/SessionMeter.h"
#include "tallyra/core/SessionPorts.h"
#include "tallyra/core/SessionView.h"
#include "tallyra/core/SettingsLoader.h"
#include "tallyra/core/SettingsStore.h"
#include "tallyra/core/SkinView.h"
#include "tallyra/core/TrayCommands.h"
#include "tallyra/core/TrayView.h"
#include "tallyra/core/ViewerLauncher.h"
#include "tallyra/core/WarningView.h"
#include "tallyra/core/WebCommands.h"
#include "tallyra/core/WindowLife.h"
#include "tallyra/core/WindowView.h"

namespace tallyra::core {

// The main window as the logic sees it: each sub-window by its own view.
struct MainWindowViews {
  // Each field is a reference, so copying the struct, as the constructor and BindActions do,
  // copies only the references.
  LabelView& labels;
  MeterView& meter;
  HistoryView& history;
  CommandView& commands;
  MessageView& messages;
  WarningView& warnings;
  TrayView& tray;
  SkinView& skin;
  DialogView& dialogs;
  WindowView& window;
  EventLogView& eventLog;
  PopupView& popups;
  SessionView& session;
};

class MainWindowLogic {
 public:
  MainWindowLogic(MainWindowPorts ports, MainWindowViews views, SessionPorts sessionPorts,
                  PlannedParts planned, ProcessExit& processExit);
  // Copying is deleted because the members and the bound handlers refer to this object's own
  // members, which a copy would still point back to. With copying declared, no move is generated
  // either.
  MainWindowLogic(const MainWindowLogic&) = delete;
  MainWindowLogic& operator=(const MainWindowLogic&) = delete;

  // Every menu, toolbar and key command goes through here.
  ActionRouter& Actions() { return actions_; }
  // The const overloads let read-only code inspect the check marks, the month and the session.
  CheckMarks& Checks() { return checks_; }
  const CheckMarks& Checks() const { return checks_; }
  ProgramSettings& Settings() { return settings_; }
  EventLog& Events() { return eventLog_; }
  LabelBoard& Labels() { return labels_; }
  WebCommands& Web() { return web_; }
  Notifications& Popups() { return notifications_; }
  TrayCommands& Commands() { return trayCommands_; }
  ViewerLauncher& Viewer() { return viewer_; }
  MonthHistory& History() { return history_; }
  SettingsStore& Store() { return store_; }
  BillingMonth& Month() { return month_; }
  const BillingMonth& Month() const { return month_; }
  SessionMeter& Session() { return session_; }
  const SessionMeter& Session() const { return session_; }
  SettingsLoader& Loader() { return loader_; }
  WindowLife& Life() { return life_; }

 private:
  void BindActions(MainWindowViews views, PlannedParts planned);

  // The declaration order below is the construction order, so each member may be given only those
  // declared above it. ports_ comes first because the constructor builds store_ and others from
  // its fields.
  MainWindowPorts ports_;
  SettingsStore store_;
  EventLog eventLog_;
  EventLogSaver logSaver_;
  WebCommands web_;
  LabelBoard labels_;
  ActionRouter actions_;
  CheckMarks checks_;
  Notifications notifications_;
  FaultNotices faults_;
  TrayCommands trayCommands_;
  ViewerLauncher viewer_;
  MonthHistory history_;
  BillingMonth month_;
  // Default-constructed, then handed by reference to the settings loader as a target and to the
  // session meter.
  ProgramSettings settings_;
  SessionMeter session_;
  SettingsLoader loader_;
  WindowLife life_;
};

}  // namespace tallyra::core
