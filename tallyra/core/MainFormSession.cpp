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

void MainForm::AttachSessions(SessionPorts ports, SessionView& view) {
  sessionPorts_.emplace(ports);
  sessionView_ = &view;
}

void MainForm::NetDetectorConnect(int index) {
  if (stopping_ || session_.open) return;
  session_.open = true;
  const detector::TrafficTotals traffic = ports_.detector.Statistics();
  meter_.sessionStartTick = ports_.clock.TickCount();
  meter_.sessionStartTime = ports_.clock.Now();
  meter_.lastBytesIn = static_cast<std::int64_t>(traffic.bytesInTotal);
  meter_.lastBytesOut = static_cast<std::int64_t>(traffic.bytesOutTotal);
  session_.connectBytesIn = session_.recordBytesIn = traffic.bytesInTotal;
  session_.connectBytesOut = session_.recordBytesOut = traffic.bytesOutTotal;

  view_.SetTickEnabled(true);
  sessionView_->AnimateTrayIcon(true);
  const std::string title = ConnectionTitle();
  window_->SetPopupTitle(Popup::statusPopup, title);
  std::string notice = "网络已连接。\r\n\r\n";
  view_.SetLabel(Label::lbLinkState, "已连接");
  sessionView_->SetNetStatePanel("连接", true);
  const std::string ip = ports_.detector.IPAddress();
  AddEventLine("网络已连接");
  AddEventLine("当前IP " + ip);
  const std::string device = ports_.detector.AdapterDescription();
  view_.SetLabel(Label::lbDescription, device);
  view_.SetLabel(Label::lbAdapterAddress, ports_.detector.AdapterAddress());
  sessionView_->SetLinkInfoCaption(title);
  parts_->RegisterGuardAddIn(true);
  if (settings_.autoSyncTime) parts_->SyncTime();
  window_->SetControlVisible(Control::sbCopyIP, true);
  session_.sessionIp = ip;
  session_.sessionDevice = device;
  sessionView_->SetLinkInfoCaption(title + " 信息");
  window_->SetControlVisible(Control::btnViewConn, true);
  window_->SetControlVisible(Control::btnNetConn, false);
  view_.SetLabel(Label::lbIP, ip);
  notice += UsageNotice(meter_, true);
  ShowAlert(kAlertTitle, notice);
  sessionView_->SelectLinkEntry(index);
  sessionView_->SetLinkCommandEnabled(LinkCommand::miEntry, false);
  sessionView_->SetLinkCommandEnabled(LinkCommand::actConn, false);
  sessionView_->SetLinkCommandEnabled(LinkCommand::actDisConn, true);
}

void MainForm::NetDetectorDisconnect(int /*index*/) {
  if (stopping_ || !session_.open) return;
  session_.open = false;
  RecordSession();
  view_.SetLabel(Label::lbMonthTime, SecondToTime(meter_.monthSeconds));
  view_.SetLabel(Label::lbTime,
                 SecondToTime(std::int64_t{meter_.allowanceSeconds} - meter_.monthSeconds));
  AddSessionTrafficToMonth();
  std::string notice = "网络已断开。\r\n\r\n";
  view_.SetLabel(Label::lbLinkState, "已断开");
  sessionView_->SetNetStatePanel("断开", false);
  AddEventLine(kOffline);
  AddEventLine("在线时长 " + FormatDuration(meter_.sessionSeconds));
  window_->SetPopupTitle(Popup::statusPopup, kOffline);
  RefreshStatusPopup();
  sessionView_->AnimateTrayIcon(false);
  view_.SetTickEnabled(false);
  SaveTotals();
  view_.SetLabel(Label::lbDescription, "-");
  view_.SetLabel(Label::lbAdapterAddress, "-");
  sessionView_->SetLinkInfoCaption("信息");
  parts_->RegisterGuardAddIn(false);
  window_->SetControlVisible(Control::sbCopyIP, false);
  window_->SetControlVisible(Control::btnViewConn, false);
  window_->SetControlVisible(Control::btnNetConn, true);
  view_.SetLabel(Label::lbIP, ports_.detector.IPAddress());
  notice += UsageNotice(meter_, false);
  ShowAlert(kAlertTitle, notice);
  sessionView_->SelectLinkEntry(-1);
  sessionView_->SetLinkCommandEnabled(LinkCommand::miEntry, true);
  sessionView_->SetLinkCommandEnabled(LinkCommand::actConn, true);
  sessionView_->SetLinkCommandEnabled(LinkCommand::actDisConn, false);
}

void MainForm::RecordSession() {
  const std::uint32_t elapsed = ports_.clock.TickCount() - meter_.sessionStartTick;
  meter_.sessionSeconds = static_cast<std::int32_t>(elapsed / 1000);
  meter_.monthBaseSeconds += meter_.sessionSeconds;
  // The session is closed, so the month is its base; the last tick's figure
  // may lag a second behind and would be saved short.
  meter_.monthSeconds = meter_.monthBaseSeconds;

  SessionRecord record;
  record.BeginTime = meter_.sessionStartTime;
  record.EndTime = ports_.clock.Now();
  record.UseTimeI = meter_.sessionSeconds;
  record.UseTimeS = window_->LabelText(Label::lbOnlineTime);
  RoundUpToMinute();
  record.UseMin = meter_.sessionSeconds / 60;
  record.NetName = window_->PopupTitle(Popup::statusPopup);
  record.DeviceName = session_.sessionDevice;
  record.ClientIP = session_.sessionIp;
  const detector::TrafficTotals traffic = ports_.detector.Statistics();
  record.RecByteI = TrafficSince(traffic.bytesInTotal, session_.recordBytesIn);
  record.SentByteI = TrafficSince(traffic.bytesOutTotal, session_.recordBytesOut);
  record.RecByteS = FormatBytes(static_cast<double>(record.RecByteI));
  record.SentByteS = FormatBytes(static_cast<double>(record.SentByteI));
  session_.recordBytesIn = traffic.bytesInTotal;
  session_.recordBytesOut = traffic.bytesOutTotal;

  const std::string failure = StoreFailureLine(sessionPorts_->store.Append(record));
  if (!failure.empty()) AddEventLine(failure);
}

void MainForm::AddSessionTrafficToMonth() {
  const detector::TrafficTotals traffic = ports_.detector.Statistics();
  session_.closedBytesIn = TrafficSince(traffic.bytesInTotal, session_.connectBytesIn);
  session_.closedBytesOut = TrafficSince(traffic.bytesOutTotal, session_.connectBytesOut);
  meter_.monthBytesIn += static_cast<std::int64_t>(session_.closedBytesIn);
  meter_.monthBytesOut += static_cast<std::int64_t>(session_.closedBytesOut);
  session_.connectBytesIn = traffic.bytesInTotal;
  session_.connectBytesOut = traffic.bytesOutTotal;
}

SessionTraffic MainForm::CurrentSessionTraffic() const {
  if (!session_.open) return {session_.closedBytesIn, session_.closedBytesOut};
  const detector::TrafficTotals traffic = ports_.detector.Statistics();
  return {TrafficSince(traffic.bytesInTotal, session_.connectBytesIn),
          TrafficSince(traffic.bytesOutTotal, session_.connectBytesOut)};
}

void MainForm::OpenRecordsStore() { sessionPorts_->store.CreateTable(); }

std::string MainForm::ConnectionTitle() const {
  std::string title = sessionPorts_->internet.ActiveConnectionName();
  if (title.empty()) title = ports_.detector.ConnectName();
  if (title.empty()) title = ports_.detector.AdapterDescription();
  return title;
}

void MainForm::StartViewer(std::string_view argument) {
  sessionPorts_->programs.StartMaximized(ProgramFolder() + std::string(names::kLedgerlyExe),
                                         argument);
}

void MainForm::actViewDayExecute() { StartViewer("1"); }
void MainForm::actViewMonthExecute() { StartViewer("2"); }
void MainForm::actViewYearExecute() { StartViewer("3"); }
void MainForm::actViewAllExecute() { StartViewer("0"); }

}  // namespace tallyra::core
