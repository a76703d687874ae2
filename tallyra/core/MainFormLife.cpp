// The main window's life: creation, close request, exit sequence, the end
// of the Windows session, and the event log and pop-up services.
#include <algorithm>
#include <string>

#include "common/Names.h"
#include "tallyra/core/Formatters.h"
#include "tallyra/core/MainForm.h"

namespace tallyra::core {
namespace {

constexpr std::string_view kQuitWhileOnline =
    "当前网络处于连接状态，关闭程序将不再计时。\r\n确定要退出本程序？";
constexpr std::string_view kHotKeyTaken = "热键Alt+F1已被其他程序占用";

}  // namespace

void MainForm::RunCreationSequence() {
  starting_ = true;
  AddEventLine(std::string(names::kTitle) + "已启动");
  if (!window_.RegisterHotKey()) AddEventLine(kHotKeyTaken);
  parts_.taskPlan.ResetPickers();
  InitRegistryDefaults();
  LoadSettings();
  LoadHistory();
  window_.SetCaption(names::kTitle);
  window_.SetTrayHint(names::kTitle);
  view_.SetLabel(Label::MonthTime, FormatDuration(meter_.monthBaseSeconds));
  view_.SetLabel(Label::MonthBytesIn, FormatBytes(static_cast<double>(meter_.monthBytesIn)));
  view_.SetLabel(Label::MonthBytesOut, FormatBytes(static_cast<double>(meter_.monthBytesOut)));
  settingsFile_.emplace(OpenSettingsFile());
  statusPopupShown_ = false;
  quitRequested_ = false;
  window_.CreatePopups();
  view_.SetLabel(Label::HostName, ports_.detector.HostName());
  view_.SetLabel(Label::RemainingTime,
                 FormatDuration(std::int64_t{meter_.allowanceSeconds} - meter_.monthBaseSeconds));
  parts_.visitedAddresses.Create();
  window_.ShowPage(kLinkInfoPage);
  window_.SetHintPause(0);
  parts_.connectionList.Forget();
  OpenRecordsStore();
  parts_.dialEntries.FillEntries();
  window_.SetControlVisible(Control::ViewConnectionsButton, false);
  starting_ = false;
  parts_.dialEntries.ClearRefreshFlag();
  parts_.taskPlan.WatchNoCondition();
  OnMinimized();
  window_.MinimizeAndRestoreApplication();
}

void MainForm::ExitCommand() {
  quitRequested_ = true;
  window_.CloseMainWindow();
}

bool MainForm::ConfirmClose() {
  if (!quitRequested_) {
    window_.HideMainWindow();
    return false;
  }
  if (session_.open && view_.ShowMessage(MessageType::Warning, MessageButtons::OkCancel,
                                         kQuitWhileOnline) != MessageResult::Ok)
    return false;
  RunExitSequence();
  return true;
}

void MainForm::RunExitSequence() {
  if (stopping_) return;
  stopping_ = true;
  try {
    if (session_.open) {
      RecordSession();
      // Closing the program closes the session: its traffic belongs in the
      // totals saved next, as at a disconnect.
      AddSessionTrafficToMonth();
    }
    SaveTotals();
    window_.UnregisterHotKey();
    settingsFile_.reset();
    window_.ReleasePopups();
    parts_.visitedAddresses.Release();
    parts_.guard.SetRegistered(false);
  } catch (...) {
    processExit_.TerminateNow();
    return;
  }
  window_.TerminateApplication();
}

void MainForm::EndSession() { RunExitSequence(); }

void MainForm::AddEventLine(std::string_view text) {
  // A MaxEvent below zero keeps one line rather than deleting out of range.
  const int keep = std::max(settings_.maxEvent, 0);
  if (window_.EventLineCount() > keep) window_.DeleteEventLine(keep);
  const LocalDateTime now = ports_.clock.Now();
  window_.InsertEventLineAtTop(FormatDateTime(now, ports_.regional.ShortDatePattern()) + " " +
                               FormatDateTime(now, ports_.regional.LongTimePattern()) + " " +
                               std::string(text));
}

void MainForm::ShowAlert(std::string_view title, std::string_view text) {
  if (!window_.TrayMouseEventsEnabled()) return;
  window_.ClosePopup(Popup::Alert);
  window_.SetPopupTitle(Popup::Alert, title);
  window_.SetPopupText(Popup::Alert, text);
  window_.ShowPopup(Popup::Alert);
}

void MainForm::RefreshStatusPopup() {
  std::string text = "在线时长: " + window_.LabelText(Label::OnlineTime) + "\r\n";
  text += "本月合计: " + window_.LabelText(Label::MonthTime) + "\r\n";
  if (meter_.allowanceSeconds < meter_.monthSeconds)
    text +=
        "本月超时: " + FormatDuration(std::int64_t{meter_.monthSeconds} - meter_.allowanceSeconds) +
        "\r\n";
  else
    text += "剩余时长: " + window_.LabelText(Label::RemainingTime) + "\r\n";
  text += "\r\n";
  const SessionTraffic traffic = CurrentSessionTraffic();
  text += "当前发送: " + FormatBytes(static_cast<double>(traffic.out)) + "\r\n";
  text += "当前接收: " + FormatBytes(static_cast<double>(traffic.in)) + "\r\n";
  text += "\r\n";
  text += "发送速度: " + window_.LabelText(Label::OutSpeed) + "\r\n";
  text += "接收速度: " + window_.LabelText(Label::InSpeed) + "\r\n";
  window_.SetPopupText(Popup::Status, text);
}

}  // namespace tallyra::core
