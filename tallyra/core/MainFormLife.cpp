// The main window's life: creation, close request, exit sequence, the end
// of the Windows session.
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
  // Stays true while the steps below run, so LoadSettings reads the startup program and picks the
  // start-up rollover check.
  starting_ = true;
  eventLog_.Add(std::string(names::kTitle) + "已启动");
  // A taken hot key is only logged, and creation goes on.
  if (!window_.RegisterHotKey()) eventLog_.Add(kHotKeyTaken);
  parts_.taskPlan.ResetPickers();
  // Registry defaults are written before LoadSettings, which ends by loading the guard switches.
  store_.InitRegistryDefaults();
  LoadSettings();
  history_.Load();
  window_.SetCaption(names::kTitle);
  window_.SetTrayHint(names::kTitle);
  labels_.Set(Label::MonthTime, FormatDuration(month_.BaseSeconds()));
  labels_.Set(Label::MonthBytesIn, FormatBytes(static_cast<double>(month_.BytesIn())));
  labels_.Set(Label::MonthBytesOut, FormatBytes(static_cast<double>(month_.BytesOut())));
  session_.KeepSettingsFileOpen();
  quitRequested_ = false;
  notifications_.CreatePopups();
  labels_.Set(Label::HostName, ports_.detector.HostName());
  // Widening to 64 bits keeps the subtraction from overflowing; an allowance of 0 with a base of
  // 3600 shows -3600.
  labels_.Set(Label::RemainingTime,
              FormatDuration(std::int64_t{month_.AllowanceSeconds()} - month_.BaseSeconds()));
  parts_.visitedAddresses.Create();
  window_.ShowPage(kLinkInfoPage);
  window_.SetHintPause(0);
  parts_.connectionList.Forget();
  session_.OpenRecordsStore();
  parts_.dialEntries.FillEntries();
  window_.SetControlVisible(Control::ViewConnectionsButton, false);
  // Cleared before the watches below start, so later settings loads treat a session as possibly
  // open.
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
  // Without a quit request, a close only hides the window and the program keeps running.
  if (!quitRequested_) {
    window_.HideMainWindow();
    return false;
  }
  // While a session is open, only OK lets the close go on; Cancel keeps the window.
  if (session_.IsOpen() && view_.ShowMessage(MessageType::Warning, MessageButtons::OkCancel,
                                             kQuitWhileOnline) != MessageResult::Ok)
    return false;
  RunExitSequence();
  return true;
}

void MainForm::RunExitSequence() {
  // stopping_ also makes the connect, disconnect and tick handlers return early from here on.
  if (stopping_) return;
  stopping_ = true;
  session_.StopMetering();
  try {
    session_.CloseAtExit();
    session_.SaveTotals();
    window_.UnregisterHotKey();
    session_.ReleaseSettingsFile();
    notifications_.ReleasePopups();
    parts_.visitedAddresses.Release();
    parts_.guard.SetRegistered(false);
  } catch (...) {
    processExit_.TerminateNow();
    return;
  }
  window_.TerminateApplication();
}

// Both end-session messages share the once-only guard, so the second call does nothing.
void MainForm::EndSession() { RunExitSequence(); }

}  // namespace tallyra::core
