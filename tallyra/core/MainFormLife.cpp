// The main window's life: creation, close request, exit sequence, the end
// of the Windows session, and the status pop-up's text.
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
  eventLog_.Add(std::string(names::kTitle) + "已启动");
  if (!window_.RegisterHotKey()) eventLog_.Add(kHotKeyTaken);
  parts_.taskPlan.ResetPickers();
  store_.InitRegistryDefaults();
  LoadSettings();
  history_.Load();
  window_.SetCaption(names::kTitle);
  window_.SetTrayHint(names::kTitle);
  labels_.Set(Label::MonthTime, FormatDuration(month_.BaseSeconds()));
  labels_.Set(Label::MonthBytesIn, FormatBytes(static_cast<double>(month_.BytesIn())));
  labels_.Set(Label::MonthBytesOut, FormatBytes(static_cast<double>(month_.BytesOut())));
  settingsFile_.emplace(store_.Open());
  quitRequested_ = false;
  notifications_.CreatePopups();
  labels_.Set(Label::HostName, ports_.detector.HostName());
  labels_.Set(Label::RemainingTime,
              FormatDuration(std::int64_t{month_.AllowanceSeconds()} - month_.BaseSeconds()));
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
  trayCommands_.OnMinimized();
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
    notifications_.ReleasePopups();
    parts_.visitedAddresses.Release();
    parts_.guard.SetRegistered(false);
  } catch (...) {
    processExit_.TerminateNow();
    return;
  }
  window_.TerminateApplication();
}

void MainForm::EndSession() { RunExitSequence(); }

void MainForm::RefreshStatusPopup() {
  std::string text = "在线时长: " + labels_.Text(Label::OnlineTime) + "\r\n";
  text += "本月合计: " + labels_.Text(Label::MonthTime) + "\r\n";
  if (month_.AllowanceSeconds() < month_.Seconds())
    text +=
        "本月超时: " + FormatDuration(std::int64_t{month_.Seconds()} - month_.AllowanceSeconds()) +
        "\r\n";
  else
    text += "剩余时长: " + labels_.Text(Label::RemainingTime) + "\r\n";
  text += "\r\n";
  const SessionTraffic traffic = CurrentSessionTraffic();
  text += "当前发送: " + FormatBytes(static_cast<double>(traffic.out)) + "\r\n";
  text += "当前接收: " + FormatBytes(static_cast<double>(traffic.in)) + "\r\n";
  text += "\r\n";
  text += "发送速度: " + labels_.Text(Label::OutSpeed) + "\r\n";
  text += "接收速度: " + labels_.Text(Label::InSpeed) + "\r\n";
  notifications_.SetStatusText(text);
}

}  // namespace tallyra::core
