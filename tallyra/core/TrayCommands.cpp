/*
 * Turns tray and window commands into view calls, with CheckMarks holding the on/off state that
 * each toggle reads and flips. The hide-when-minimised flag ties OnMinimized to OnHotKey: an icon
 * taken from the tray on minimise is put back before the window returns.
 */
#include "tallyra/core/TrayCommands.h"

namespace tallyra::core {

TrayCommands::TrayCommands(WindowView& window, TrayView& tray, CheckMarks& checks,
                           Notifications& notifications, PageContents& pages)
    : window_(window), tray_(tray), checks_(checks), notifications_(notifications), pages_(pages) {}

void TrayCommands::OnMinimized() {
  if (hideIconWhenMinimized_) tray_.SetTrayIconVisible(false);
}

void TrayCommands::OnHotKey() {
  if (hideIconWhenMinimized_) tray_.SetTrayIconVisible(true);
  window_.ShowMainWindow();
}

void TrayCommands::ShowPage(int index) {
  // The page is refreshed before the window switches to it.
  pages_.RefreshBeforeShown(index);
  window_.ShowPage(index);
}

// Toggles go through the setters, so the mark and its effect always change together.
void TrayCommands::ToggleTrayIconHidden() {
  SetTrayIconHidden(!checks_.Checked(Action::HideTrayIcon));
}

void TrayCommands::TogglePopupsSilenced() {
  SetPopupsSilenced(!checks_.Checked(Action::SilencePopups));
}

void TrayCommands::SetTrayIconHidden(bool hide) {
  checks_.Set(Action::HideTrayIcon, hide);
  tray_.SetTrayIconVisible(!hide);
}

void TrayCommands::SetPopupsSilenced(bool silence) {
  checks_.Set(Action::SilencePopups, silence);
  notifications_.SetHoverReports(!silence);
}

void TrayCommands::ToggleAlwaysOnTop() {
  const bool onTop = !checks_.Checked(Action::AlwaysOnTop);
  checks_.Set(Action::AlwaysOnTop, onTop);
  window_.SetAlwaysOnTop(onTop);
}

}  // namespace tallyra::core
