// Online sessions: the detector's connect and disconnect, the session
// record, the month rollover and the records store.
#include "tallyra/core/SessionMeter.h"

#include "common/Names.h"
#include "tallyra/core/Formatters.h"
#include "tallyra/core/MonthTimeLabels.h"
#include "tallyra/core/SessionNotice.h"
#include "tallyra/core/UsageAlerts.h"

namespace tallyra::core {
namespace {

constexpr std::string_view kOffline = "网络已断开";
constexpr std::string_view kConfirmTimeZero = "确定复位当前计时器？点击确定将把此次计时清零";

// A record that could not be stored is kept and stored later.
std::string NotStoredYetLine(StoreOutcome outcome) {
  std::string reason;
  switch (outcome) {
    case StoreOutcome::Done:
      return {};
    case StoreOutcome::Failed:
      reason = "数据库正被其他程序占用或无法写入";
      break;
    case StoreOutcome::NoLibrary:
      reason = "无法加载" + std::string(names::kRecstashDll);
      break;
    case StoreOutcome::NoExport:
      reason = std::string(names::kRecstashDll) + "中没有InsertData";
      break;
  }
  return "本次上网记录暂未保存：" + reason + "，稍后自动补存";
}

}  // namespace

SessionMeter::SessionMeter(SessionMeterPorts ports, SessionMeterViews views,
                           SessionMeterParts parts)
    : ports_(ports), views_(views), parts_(parts) {}

SessionMeter::~SessionMeter() { ports_.records.Close(); }

void SessionMeter::OnConnected(int index) {
  if (stopped_ || open_) return;
  open_ = true;
  // Totals, tick and time are read before any window work, so the session counts from the moment
  // the event is handled.
  const ByteCounts totals = ReadTotals();
  const std::uint32_t tick = ports_.clock.TickCount();
  const LocalDateTime time = ports_.clock.Now();

  LabelBoard& labels = parts_.labels;
  SessionView& session = views_.session;
  views_.meter.SetTickEnabled(true);
  ShowTrayImage(TrayImage::Online);
  // Computed once; the status title, the link caption and the record's line all use this same
  // title.
  const std::string title = ConnectionTitle();
  parts_.notifications.SetStatusTitle(title);
  std::string notice = "网络已连接。\r\n\r\n";
  labels.Set(Label::LinkState, "已连接");
  session.SetNetworkStatePanel("连接", true);
  const std::string ip = ports_.detector.IpAddress();
  parts_.log.Add("网络已连接");
  parts_.log.Add("当前IP " + ip);
  const std::string device = ports_.detector.AdapterDescription();
  labels.Set(Label::AdapterDescription, device);
  labels.Set(Label::AdapterAddress, ports_.detector.AdapterPhysicalAddress());
  session.SetLinkInfoCaption(title);
  parts_.guard.SetRegistered(true);
  if (parts_.settings.autoSyncTime) parts_.clockSync.SyncNow();
  views_.window.SetControlVisible(Control::CopyIpButton, true);
  // Start leaves seconds_ as it was; only Count, at the tick, sets it again.
  running_.Start(tick, time, totals, {title, ip, device});
  session.SetLinkInfoCaption(title + " 信息");
  views_.window.SetControlVisible(Control::ViewConnectionsButton, true);
  views_.window.SetControlVisible(Control::NetworkConnectionsButton, false);
  labels.Set(Label::IpAddress, ip);
  const BillingMonth& month = parts_.month;
  notice += UsageNotice({month.AllowanceSeconds(), month.BaseSeconds(), running_.Seconds()}, true);
  parts_.notifications.ShowAlert(kAlertTitle, notice);
  session.SelectLinkEntry(index);
  session.SetLinkCommandEnabled(LinkCommand::EntryMenu, false);
  session.SetLinkCommandEnabled(LinkCommand::Connect, false);
  session.SetLinkCommandEnabled(LinkCommand::Disconnect, true);
}

void SessionMeter::OnDisconnected(int /*index*/) {
  if (stopped_ || !open_) return;
  open_ = false;
  // Recording comes first: it closes the session into the month base, so the month labels shown
  // next include it, and the traffic is added before SaveTotals writes the totals.
  RecordSession();
  LabelBoard& labels = parts_.labels;
  SessionView& session = views_.session;
  const BillingMonth& month = parts_.month;
  ShowMonthTime(labels, month, MonthTimeForm::Clock);
  ShowRemainingTime(labels, month, MonthTimeForm::Clock);
  AddSessionTrafficToMonth();
  std::string notice = "网络已断开。\r\n\r\n";
  labels.Set(Label::LinkState, "已断开");
  session.SetNetworkStatePanel("断开", false);
  parts_.log.Add(kOffline);
  // The seconds were rounded up to whole minutes by TakeRecord during RecordSession, so the logged
  // online time and the notice below show the billed time.
  parts_.log.Add("在线时长 " + FormatDuration(running_.Seconds()));
  parts_.notifications.SetStatusTitle(kOffline);
  RefreshStatusPopup();
  ShowTrayImage(TrayImage::Idle);
  views_.meter.SetTickEnabled(false);
  SaveTotals();
  labels.Set(Label::AdapterDescription, "-");
  labels.Set(Label::AdapterAddress, "-");
  session.SetLinkInfoCaption("信息");
  parts_.guard.SetRegistered(false);
  views_.window.SetControlVisible(Control::CopyIpButton, false);
  views_.window.SetControlVisible(Control::ViewConnectionsButton, false);
  views_.window.SetControlVisible(Control::NetworkConnectionsButton, true);
  labels.Set(Label::IpAddress, ports_.detector.IpAddress());
  notice += UsageNotice({month.AllowanceSeconds(), month.BaseSeconds(), running_.Seconds()}, false);
  parts_.notifications.ShowAlert(kAlertTitle, notice);
  // -1 leaves no dial-up entry selected.
  session.SelectLinkEntry(-1);
  session.SetLinkCommandEnabled(LinkCommand::EntryMenu, true);
  session.SetLinkCommandEnabled(LinkCommand::Connect, true);
  session.SetLinkCommandEnabled(LinkCommand::Disconnect, false);
}

void SessionMeter::RecordSession() {
  // The session is closed, so the month is its base; the last tick's figure
  // may lag a second behind and would be saved short.
  parts_.month.CloseSession(running_.Count(ports_.clock.TickCount()));
  const LocalDateTime end = ports_.clock.Now();
  // The count was just taken, so the record has the exact seconds; TakeRecord also moves the
  // record's traffic base to these totals, so a later stretch of the same session starts its
  // traffic here.
  SessionRecord record = running_.TakeRecord(end, ReadTotals());
  // The month is rounded after CloseSession took the exact seconds, as the record's own seconds
  // are.
  parts_.month.RoundUpToMinute();
  // The record is only handed to records here; when it reaches the store, and what happens on
  // failure, is told back through Told.
  ports_.records.Add(record);
}

std::string SessionMeter::DataFile(std::string_view name) const {
  // No separator is added between the program folder and the data folder, so ProgramFolder must
  // already end with one.
  return ports_.settings.ProgramFolder() + std::string(names::kDataFolder) + "\\" +
         std::string(name);
}

void SessionMeter::Told(StoreEvent event, const StoreResult& result) {
  const std::string kept = DataFile(names::kPendingRecordsFile);
  // The kept file's path is built for every event, though only the two keeping faults use it. A
  // failed store reaches the user only as NotStoredYet, which comes for the first failure after a
  // success, so retries against a busy database do not repeat the notice.
  switch (event) {
    case StoreEvent::TableOpened:
    case StoreEvent::Stored:
      ReportRepair(result.repair);
      break;
    case StoreEvent::NotStoredYet:
      parts_.faults.Report(Fault::RecordNotStored, NotStoredYetLine(result.outcome));
      break;
    case StoreEvent::AllStoredLater:
      parts_.log.Add("暂存的上网记录已全部保存");
      break;
    case StoreEvent::KeepFailed:
      parts_.faults.Report(
          Fault::RecordNotKept,
          "上网记录暂存文件" + kept + "无法写入，本次上网记录若在退出程序前仍未保存将会丢失");
      break;
    case StoreEvent::KeptUnreadable:
      parts_.faults.Report(Fault::RecordNotKept,
                           "上网记录暂存文件" + kept + "中有无法读取的行，已略过");
      break;
  }
}

void SessionMeter::ReportRepair(RecordsRepair repair) {
  const std::string database = DataFile(names::kDatabaseFile);
  // None says nothing; each repair gets its own fault kind, so the two notices are told apart.
  switch (repair) {
    case RecordsRepair::None:
      break;
    case RecordsRepair::DatabaseReplaced:
      parts_.faults.Report(Fault::RecordsDatabaseReplaced,
                           "上网记录数据库" + database +
                               "已损坏，无法使用。原文件已改名（名称后加日期）保留在同一文件夹，"
                               "已新建数据库继续记录。");
      break;
    case RecordsRepair::ColumnsAdded:
      parts_.faults.Report(Fault::RecordsTableMended,
                           "上网记录数据库" + database + "中缺少的列已补上。");
      break;
  }
}

void SessionMeter::AddSessionTrafficToMonth() {
  // Close rebases the session's traffic on the current totals, so a second call adds only what
  // moved since, never the same bytes twice.
  const ByteCounts traffic = running_.Close(ReadTotals());
  parts_.month.AddTraffic(traffic.in, traffic.out);
}

void SessionMeter::CloseAtExit() {
  // Only open_ is checked, not stopped_, so this still records after StopMetering has silenced the
  // events.
  if (!open_) return;
  RecordSession();
  // Closing the program closes the session: its traffic belongs in the
  // totals saved next, as at a disconnect.
  AddSessionTrafficToMonth();
}

bool SessionMeter::CheckMonthRollover() { return Rollover(true); }

bool SessionMeter::CheckMonthRolloverAtStart() { return Rollover(false); }

bool SessionMeter::Rollover(bool recordOpenSession) {
  const LocalDateTime now = ports_.clock.Now();
  if (!parts_.month.IsOver(now)) return false;
  const std::uint32_t tick = ports_.clock.TickCount();
  // Only a session that began before the month end has a part in the old month; at start-up none
  // is recorded. The record ends now, not at the month end.
  if (recordOpenSession && open_ && running_.StartTime() < parts_.month.MonthEnd()) RecordSession();
  // The count and the next record begin now whether or not a session is open; if one was recorded,
  // its traffic base already moved in TakeRecord.
  running_.StartNextMonth(tick, now);
  parts_.month.StartNextMonth();
  return true;
}

void SessionMeter::RestartSessionCount() {
  // Only OK restarts the count; the record's begin time and the traffic bases stay as they were.
  if (views_.messages.ShowMessage(MessageType::Confirmation, MessageButtons::OkCancel,
                                  kConfirmTimeZero) == MessageResult::Ok)
    running_.RestartCount(ports_.clock.TickCount());
}

ByteCounts SessionMeter::CurrentSessionTraffic() const {
  // Offline, the last session's traffic as Close kept it; online, read live from the detector.
  if (!open_) return running_.ClosedTraffic();
  return running_.TrafficSinceConnect(ReadTotals());
}

void SessionMeter::GreyDisconnectWhileOffline() {
  if (!open_) views_.session.SetLinkCommandEnabled(LinkCommand::Disconnect, false);
}

// A store that cannot be opened at start-up is not reported: the row is
// reported when it cannot be stored.
void SessionMeter::OpenRecordsStore() { ports_.records.Open(*this); }

std::string SessionMeter::ConnectionTitle() const {
  // A connected dial-up entry names the line being metered; the system's
  // active connection may be another one (a LAN beside the dial-up line).
  std::string title = ports_.detector.ConnectedEntryName();
  // Each empty name falls through to the next source; when all three are empty the title stays
  // empty.
  if (title.empty()) title = ports_.internet.ActiveConnectionName();
  if (title.empty()) title = ports_.detector.AdapterDescription();
  return title;
}

}  // namespace tallyra::core
