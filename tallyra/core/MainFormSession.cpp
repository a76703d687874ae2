// Online sessions: the detector's connect and disconnect, the session
// record, the records store and the records viewer commands.
#include "common/Names.h"
#include "tallyra/core/Formatters.h"
#include "tallyra/core/MainForm.h"
#include "tallyra/core/SessionNotice.h"
#include "tallyra/core/TrafficSince.h"
#include "tallyra/core/UsageAlerts.h"

namespace tallyra::core {
namespace {

constexpr std::string_view kOffline = "网络已断开";

// Turns the store's outcome into an event-log line; Done gives an empty string, which the caller
// reads as nothing to log.
std::string StoreFailureLine(StoreOutcome outcome) {
  std::string reason;
  switch (outcome) {
    case StoreOutcome::Done:
      return {};
    case StoreOutcome::Failed:
      reason = "写入失败";
      break;
    case StoreOutcome::NoLibrary:
      reason = "无法加载" + std::string(names::kRecstashDll);
      break;
    case StoreOutcome::NoExport:
      reason = std::string(names::kRecstashDll) + "中没有InsertData";
      break;
  }
  return "本次上网记录未能保存：" + reason;
}

}  // namespace

void MainForm::OnConnected(int index) {
  // Repeated connect events while a session is open, and any during exit, are ignored.
  if (stopping_ || session_.open) return;
  session_.open = true;
  // One reading sets three baselines that start equal: the speed snapshot, the month's share since
  // connect, and the share of the next session record.
  const detector::TrafficTotals traffic = ports_.detector.Traffic();
  meter_.sessionStartTick = ports_.clock.TickCount();
  meter_.sessionStartTime = ports_.clock.Now();
  meter_.lastBytesIn = static_cast<std::int64_t>(traffic.bytesInTotal);
  meter_.lastBytesOut = static_cast<std::int64_t>(traffic.bytesOutTotal);
  session_.connectBytesIn = session_.recordBytesIn = traffic.bytesInTotal;
  session_.connectBytesOut = session_.recordBytesOut = traffic.bytesOutTotal;

  view_.SetTickEnabled(true);
  sessionView_.AnimateTrayIcon(true);
  const std::string title = ConnectionTitle();
  notifications_.SetStatusTitle(title);
  std::string notice = "网络已连接。\r\n\r\n";
  labels_.Set(Label::LinkState, "已连接");
  sessionView_.SetNetworkStatePanel("连接", true);
  const std::string ip = ports_.detector.IpAddress();
  eventLog_.Add("网络已连接");
  eventLog_.Add("当前IP " + ip);
  const std::string device = ports_.detector.AdapterDescription();
  labels_.Set(Label::AdapterDescription, device);
  labels_.Set(Label::AdapterAddress, ports_.detector.AdapterPhysicalAddress());
  sessionView_.SetLinkInfoCaption(title);
  parts_.guard.SetRegistered(true);
  // The clock is synced on connect only when the automatic sync setting is on.
  if (settings_.autoSyncTime) parts_.clockSync.SyncNow();
  window_.SetControlVisible(Control::CopyIpButton, true);
  session_.sessionIp = ip;
  session_.sessionDevice = device;
  sessionView_.SetLinkInfoCaption(title + " 信息");
  window_.SetControlVisible(Control::ViewConnectionsButton, true);
  window_.SetControlVisible(Control::NetworkConnectionsButton, false);
  labels_.Set(Label::IpAddress, ip);
  // Passes true for the connected notice; the figures are the month's allowance, its base and the
  // session seconds.
  notice +=
      UsageNotice({month_.AllowanceSeconds(), month_.BaseSeconds(), meter_.sessionSeconds}, true);
  notifications_.ShowAlert(kAlertTitle, notice);
  // Selects the connected entry and leaves only Disconnect enabled.
  sessionView_.SelectLinkEntry(index);
  sessionView_.SetLinkCommandEnabled(LinkCommand::EntryMenu, false);
  sessionView_.SetLinkCommandEnabled(LinkCommand::Connect, false);
  sessionView_.SetLinkCommandEnabled(LinkCommand::Disconnect, true);
}

void MainForm::OnDisconnected(int /*index*/) {
  // A disconnect with no open session, or during exit, is ignored.
  if (stopping_ || !session_.open) return;
  session_.open = false;
  // Runs before the labels, so month_ already holds the closed session when its seconds are shown.
  RecordSession();
  labels_.Set(Label::MonthTime, SecondToTime(month_.Seconds()));
  labels_.Set(Label::RemainingTime,
              SecondToTime(std::int64_t{month_.AllowanceSeconds()} - month_.Seconds()));
  // Month traffic comes from the connect baseline, separate from the record baseline that a month
  // rollover may have moved.
  AddSessionTrafficToMonth();
  std::string notice = "网络已断开。\r\n\r\n";
  labels_.Set(Label::LinkState, "已断开");
  sessionView_.SetNetworkStatePanel("断开", false);
  eventLog_.Add(kOffline);
  eventLog_.Add("在线时长 " + FormatDuration(meter_.sessionSeconds));
  notifications_.SetStatusTitle(kOffline);
  RefreshStatusPopup();
  sessionView_.AnimateTrayIcon(false);
  view_.SetTickEnabled(false);
  // Saved after the month took the session's time and traffic.
  SaveTotals();
  labels_.Set(Label::AdapterDescription, "-");
  labels_.Set(Label::AdapterAddress, "-");
  sessionView_.SetLinkInfoCaption("信息");
  parts_.guard.SetRegistered(false);
  window_.SetControlVisible(Control::CopyIpButton, false);
  window_.SetControlVisible(Control::ViewConnectionsButton, false);
  window_.SetControlVisible(Control::NetworkConnectionsButton, true);
  // The IP is read fresh from the detector after the disconnect.
  labels_.Set(Label::IpAddress, ports_.detector.IpAddress());
  notice +=
      UsageNotice({month_.AllowanceSeconds(), month_.BaseSeconds(), meter_.sessionSeconds}, false);
  notifications_.ShowAlert(kAlertTitle, notice);
  // -1 clears the entry selection.
  sessionView_.SelectLinkEntry(-1);
  sessionView_.SetLinkCommandEnabled(LinkCommand::EntryMenu, true);
  sessionView_.SetLinkCommandEnabled(LinkCommand::Connect, true);
  sessionView_.SetLinkCommandEnabled(LinkCommand::Disconnect, false);
}

void MainForm::RecordSession() {
  // Tick counts are unsigned 32-bit, so the difference stays right across a wrap: a start of
  // 4294967000 and a now of 704 give 1000 ms.
  const std::uint32_t elapsed = ports_.clock.TickCount() - meter_.sessionStartTick;
  // Whole seconds only; 125999 ms gives 125 s.
  meter_.sessionSeconds = static_cast<std::int32_t>(elapsed / 1000);
  // The session is closed, so the month is its base; the last tick's figure
  // may lag a second behind and would be saved short.
  month_.CloseSession(meter_.sessionSeconds);

  SessionRecord record;
  record.BeginTime = meter_.sessionStartTime;
  record.EndTime = ports_.clock.Now();
  record.UseTimeI = meter_.sessionSeconds;
  // The text shown is the one the last tick put on the online-time label.
  record.UseTimeS = labels_.Text(Label::OnlineTime);
  // Rounding happens after UseTimeI has taken the exact seconds; UseMin comes from the rounded
  // figure.
  meter_.sessionSeconds = RoundUpToMinute(meter_.sessionSeconds);
  month_.RoundUpToMinute();
  record.UseMin = meter_.sessionSeconds / 60;
  record.NetName = notifications_.StatusTitle();
  record.DeviceName = session_.sessionDevice;
  record.ClientIP = session_.sessionIp;
  const detector::TrafficTotals traffic = ports_.detector.Traffic();
  record.RecByteI = TrafficSince(traffic.bytesInTotal, session_.recordBytesIn);
  record.SentByteI = TrafficSince(traffic.bytesOutTotal, session_.recordBytesOut);
  record.RecByteS = FormatBytes(static_cast<double>(record.RecByteI));
  record.SentByteS = FormatBytes(static_cast<double>(record.SentByteI));
  // Moving the record baseline makes a later record of the same session, after a month rollover,
  // count only newer traffic.
  session_.recordBytesIn = traffic.bytesInTotal;
  session_.recordBytesOut = traffic.bytesOutTotal;

  // A failed append is only logged; the session still counts in the month.
  const std::string failure = StoreFailureLine(sessionPorts_.store.Append(record));
  if (!failure.empty()) eventLog_.Add(failure);
}

// Adds the traffic since connect to the month and keeps it as the closed session's figure. Moving
// the baseline afterwards stops a second call from adding the same bytes again.
void MainForm::AddSessionTrafficToMonth() {
  const detector::TrafficTotals traffic = ports_.detector.Traffic();
  session_.closedBytesIn = TrafficSince(traffic.bytesInTotal, session_.connectBytesIn);
  session_.closedBytesOut = TrafficSince(traffic.bytesOutTotal, session_.connectBytesOut);
  month_.AddTraffic(session_.closedBytesIn, session_.closedBytesOut);
  session_.connectBytesIn = traffic.bytesInTotal;
  session_.connectBytesOut = traffic.bytesOutTotal;
}

// Once closed, it returns the last closed session's traffic; while open, the live traffic since
// connect.
SessionTraffic MainForm::CurrentSessionTraffic() const {
  if (!session_.open) return {session_.closedBytesIn, session_.closedBytesOut};
  const detector::TrafficTotals traffic = ports_.detector.Traffic();
  return {TrafficSince(traffic.bytesInTotal, session_.connectBytesIn),
          TrafficSince(traffic.bytesOutTotal, session_.connectBytesOut)};
}

void MainForm::OpenRecordsStore() { sessionPorts_.store.CreateTable(); }

// Tries the active connection name, then the dial entry name, then the adapter description; the
// result can still be empty.
std::string MainForm::ConnectionTitle() const {
  std::string title = sessionPorts_.internet.ActiveConnectionName();
  if (title.empty()) title = ports_.detector.ConnectedEntryName();
  if (title.empty()) title = ports_.detector.AdapterDescription();
  return title;
}

}  // namespace tallyra::core
