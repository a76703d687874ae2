#pragma once
// The main window's life: the creation sequence, the exit commands and the
// close request, the exit sequence and the end of the Windows session.

#include "tallyra/core/BillingMonth.h"
#include "tallyra/core/DetectorPort.h"
#include "tallyra/core/EventLog.h"
#include "tallyra/core/LabelBoard.h"
#include "tallyra/core/MessageView.h"
#include "tallyra/core/MonthHistory.h"
#include "tallyra/core/Notifications.h"
#include "tallyra/core/PlannedParts.h"
#include "tallyra/core/ProcessExit.h"
#include "tallyra/core/SessionMeter.h"
#include "tallyra/core/SettingsLoader.h"
#include "tallyra/core/SettingsStore.h"
#include "tallyra/core/TrayCommands.h"
#include "tallyra/core/WindowView.h"

namespace tallyra::core {

// The components that creation starts and exit closes.
struct WindowLifeParts {
  EventLog& log;
  LabelBoard& labels;
  SettingsStore& store;
  SettingsLoader& loader;
  MonthHistory& history;
  const BillingMonth& month;
  Notifications& notifications;
  TrayCommands& commands;
  SessionMeter& session;
};

class WindowLife {
 public:
  WindowLife(WindowView& window, MessageView& messages, DetectorPort& detector,
             PlannedParts planned, ProcessExit& processExit, WindowLifeParts parts);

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

 private:
  WindowView& window_;
  MessageView& messages_;
  DetectorPort& detector_;
  PlannedParts planned_;
  ProcessExit& processExit_;
  WindowLifeParts parts_;
  bool quitRequested_ = false;
  bool stopping_ = false;
};

}  // namespace tallyra::core
