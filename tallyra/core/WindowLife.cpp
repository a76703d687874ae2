/*
 * Runs the main window's creation steps and its exit steps, each in a fixed order over the parts
 * given at construction. Closing takes two stages. ExitCommand sets quitRequested_ and asks the
 * window to close; ConfirmClose, which the window calls back, only hides the window unless that
 * flag is set, and asks before quitting while a session is open. stopping_ lets the exit sequence
 * run once, whether it comes from ConfirmClose or EndSession.
 */
#include "tallyra/core/WindowLife.h"

#include <string>

#include "common/Names.h"
#include "tallyra/core/Formatters.h"
#include "tallyra/core/MonthTimeLabels.h"

namespace tallyra::core {
namespace {

constexpr std::string_view kQuitWhileOnline =
    "当前网络处于连接状态，关闭程序将不再计时。\r\n确定要退出本程序？";
constexpr std::string_view kHotKeyTaken = "热键Alt+F1已被其他程序占用";

}  // namespace

WindowLife::WindowLife(WindowView& window, MessageView& messages, DetectorPort& detector,
                       PlannedParts planned, ProcessExit& processExit, WindowLifeParts parts)
    : window_(window),
      messages_(messages),
      detector_(detector),
      planned_(planned),
      processExit_(processExit),
      parts_(parts) {}

void WindowLife::RunCreationSequence() {
  LabelBoard& labels = parts_.labels;
  const BillingMonth& month = parts_.month;
  parts_.log.Add(std::string(names::kTitle) + "已启动");
  if (!window_.RegisterHotKey()) parts_.log.Add(kHotKeyTaken);
  planned_.taskPlan.ResetPickers();
  parts_.store.InitRegistryDefaults();
  parts_.loader.LoadAtStart();
  parts_.history.Load();
  window_.SetCaption(names::kTitle);
  window_.SetTrayHint(names::kTitle);
  ShowMonthTime(labels, month, MonthTimeForm::Words);
  labels.Set(Label::MonthBytesIn, FormatBytes(static_cast<double>(month.BytesIn())));
  labels.Set(Label::MonthBytesOut, FormatBytes(static_cast<double>(month.BytesOut())));
  parts_.session.KeepSettingsFileOpen();
  // Cleared here, so from now on a close request only hides the window until an exit command sets
  // the flag.
  quitRequested_ = false;
  parts_.notifications.CreatePopups();
  labels.Set(Label::HostName, detector_.HostName());
  ShowRemainingTime(labels, month, MonthTimeForm::Words);
  planned_.visitedAddresses.Create();
  window_.ShowPage(kLinkInfoPage);
  window_.SetHintPause(0);
  planned_.connectionList.Forget();
  parts_.session.OpenRecordsStore();
  planned_.dialEntries.FillEntries();
  parts_.session.GreyDisconnectWhileOffline();
  window_.SetControlVisible(Control::ViewConnectionsButton, false);
  planned_.dialEntries.ClearRefreshFlag();
  planned_.taskPlan.WatchNoCondition();
  // Treated as a minimise, so the icon follows the hide-when-minimised setting before the
  // application is minimised.
  parts_.commands.OnMinimized();
  window_.MinimizeAndRestoreApplication();
}

void WindowLife::ExitCommand() {
  quitRequested_ = true;
  window_.CloseMainWindow();
}

bool WindowLife::ConfirmClose() {
  if (!quitRequested_) {
    window_.HideMainWindow();
    return false;
  }
  // With no open session the window closes without asking. Any answer but OK keeps it open, with
  // quitRequested_ still set.
  if (parts_.session.IsOpen() &&
      messages_.ShowMessage(MessageType::Warning, MessageButtons::OkCancel, kQuitWhileOnline) !=
          MessageResult::Ok)
    return false;
  RunExitSequence();
  return true;
}

void WindowLife::RunExitSequence() {
  // Set before the first step, so a second call, such as WM_ENDSESSION after WM_QUERYENDSESSION,
  // returns at once.
  if (stopping_) return;
  stopping_ = true;
  parts_.session.StopMetering();
  try {
    parts_.session.CloseAtExit();
    parts_.session.SaveTotals();
    parts_.session.CloseRecordsStore();
    window_.UnregisterHotKey();
    parts_.session.ReleaseSettingsFile();
    parts_.notifications.ReleasePopups();
    planned_.visitedAddresses.Release();
    planned_.guard.SetRegistered(false);
  } catch (...) {
    processExit_.TerminateNow();
    return;
  }
  window_.TerminateApplication();
}

void WindowLife::EndSession() { RunExitSequence(); }

}  // namespace tallyra::core
