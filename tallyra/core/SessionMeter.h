#pragma once
// The online session: the detector's connect and disconnect, the one-second
// metering tick, the session's record and traffic, and the month totals
// saved while it runs. It closes the billing month from the session side:
// the part of a running session before the month end is recorded first.

#include <cstdint>
#include <optional>
#include <string>

#include "common/IniFile.h"
#include "common/LocalDateTime.h"
#include "common/platform/Clock.h"
#include "common/platform/InternetConnection.h"
#include "tallyra/core/BillingMonth.h"
#include "tallyra/core/CommandView.h"
#include "tallyra/core/DetectorPort.h"
#include "tallyra/core/EventLog.h"
#include "tallyra/core/FaultNotices.h"
#include "tallyra/core/LabelBoard.h"
#include "tallyra/core/MessageView.h"
#include "tallyra/core/MeterView.h"
#include "tallyra/core/Notifications.h"
#include "tallyra/core/PlannedParts.h"
#include "tallyra/core/ProgramSettings.h"
#include "tallyra/core/RunningSession.h"
#include "tallyra/core/SessionRecords.h"
#include "tallyra/core/SessionView.h"
#include "tallyra/core/SettingsStore.h"
#include "tallyra/core/WindowView.h"

namespace tallyra::core {

// The month's traffic with the running session's, as the tick last showed it.
struct MonthTrafficShown {
  std::int64_t in = 0;
  std::int64_t out = 0;
};

struct SessionMeterPorts {
  Clock& clock;
  DetectorPort& detector;
  SessionRecords& records;
  const InternetConnection& internet;
  const SettingsStore& settings;
};

struct SessionMeterViews {
  MeterView& meter;
  // The action router, which keeps the connect commands' enabled states.
  CommandView& commands;
  MessageView& messages;
  WindowView& window;
  SessionView& session;
};

// The components a session reports to.
struct SessionMeterParts {
  BillingMonth& month;
  LabelBoard& labels;
  Notifications& notifications;
  EventLog& log;
  FaultNotices& faults;
  GuardAddIn& guard;
  ClockSync& clockSync;
  const ProgramSettings& settings;
};

class SessionMeter : public StoreReports {
 public:
  SessionMeter(SessionMeterPorts ports, SessionMeterViews views, SessionMeterParts parts);
  // Stops the records' writer: nothing reports to a meter that is gone.
  ~SessionMeter() override;
  SessionMeter(const SessionMeter&) = delete;
  SessionMeter& operator=(const SessionMeter&) = delete;

  // Interval: how many session seconds apart the tick saves the totals.
  void SetSaveInterval(int seconds) { saveInterval_ = seconds; }

  // The detector's Connected and Disconnected events; `index` is the dial-up entry
  // index, or -1. A connect while a session is open, a disconnect while none
  // is, and both after StopMetering change nothing.
  void OnConnected(int index);
  void OnDisconnected(int index);
  // Online time is the tick count since connect, never the wall clock: a
  // clock set during a session (a sync, the user) neither adds nor removes
  // online time. The billing month and the records' begin and end use local
  // time.
  void OnMeterTick();
  // Closes the account of the running session (or of its part in the
  // month) and hands its record on to be kept and stored.
  void RecordSession();
  // At the month end: records the running session's part before it, then
  // starts the next month and the session's count from now. False before
  // the month end. At start-up an open session is not recorded.
  bool CheckMonthRollover();
  bool CheckMonthRolloverAtStart();
  // Asks, then restarts the running session's count.
  void RestartSessionCount();
  void RefreshStatusPopup();
  // The running session's traffic since connect; while offline, that of the
  // last session.
  ByteCounts CurrentSessionTraffic() const;
  // At start: the table is made and the records an earlier run kept are
  // stored, off the UI thread.
  void OpenRecordsStore();
  // At exit: a last try at the kept records; what is left stays kept.
  void CloseRecordsStore() { ports_.records.Close(); }
  // What the records store did, on the UI thread.
  void Told(StoreEvent event, const StoreResult& result) override;
  // The program starts offline: the disconnect command stays grey until a
  // connect, as after a disconnect.
  void GreyDisconnectWhileOffline();
  // The network's name: the connected dial-up entry's, the system's active
  // connection's or the adapter's.
  std::string ConnectionTitle() const;

  // The month totals and the guard's blocked counts into Tallyra.ini in one
  // write; a failure is logged.
  void SaveTotals();
  // The ini object the tick saves through, kept open from creation to exit.
  void KeepSettingsFileOpen();
  void ReleaseSettingsFile();
  bool HoldsSettingsFile() const { return settingsFile_.has_value(); }
  // At exit: no event changes anything any more; an open session is
  // recorded and its traffic joins the month, as at a disconnect.
  void StopMetering() { stopped_ = true; }
  void CloseAtExit();

  // Set by the connect handler, cleared by the disconnect handler. Every
  // decision about recording asks this, never the detector's verdict: the
  // sampling thread changes that before this thread has handled the event.
  bool IsOpen() const { return open_; }
  // The running session, or the last one while offline.
  const RunningSession& Running() const { return running_; }
  const MonthTrafficShown& MonthTraffic() const { return monthTraffic_; }
  int SaveInterval() const { return saveInterval_; }

 private:
  // The running session's traffic since connect goes into the month totals.
  void AddSessionTrafficToMonth();
  ByteCounts ReadTotals() const { return TotalsOf(ports_.detector.Traffic()); }
  bool Rollover(bool recordOpenSession);
  void SaveRunningTotals();
  // Sends the tray icon's image when it is another than the one shown.
  void ShowTrayImage(TrayImage image);
  // Tells what the records store mended.
  void ReportRepair(RecordsRepair repair);
  // A file in the data folder, by its name.
  std::string DataFile(std::string_view name) const;
  // Logs a failed save of the month totals; `totalsUnsaved_` until one succeeds.
  void NoteTotalsSaved(bool saved);

  SessionMeterPorts ports_;
  SessionMeterViews views_;
  SessionMeterParts parts_;
  bool open_ = false;
  RunningSession running_;
  MonthTrafficShown monthTraffic_;
  TrayImage trayImage_ = TrayImage::Idle;
  int saveInterval_ = 60;
  std::optional<IniFile> settingsFile_;
  bool totalsUnsaved_ = false;
  bool stopped_ = false;
};

}  // namespace tallyra::core
