// The tray icon's events, the hot key, page switching and the window's
// check-mark commands.
#include "tallyra/core/MainForm.h"

namespace tallyra::core {

void MainForm::OnTrayMouseEnter() {
  // The flag keeps repeated enter events from opening the pop-up twice.
  if (statusPopupShown_) return;
  // The title is empty until the first connection sets it.
  if (window_.PopupTitle(Popup::Status).empty()) return;
  statusPopupShown_ = true;
  window_.ShowPopup(Popup::Status);
}

void MainForm::OnTrayMouseLeave() { CloseStatusPopup(); }

void MainForm::OnTrayRightButtonDown() { CloseStatusPopup(); }

// Closes only a pop-up that OnTrayMouseEnter opened, so leave and right-click can both call it.
void MainForm::CloseStatusPopup() {
  if (!statusPopupShown_) return;
  statusPopupShown_ = false;
  window_.ClosePopup(Popup::Status);
}

void MainForm::OnMinimized() {
  // With hiding on, minimizing removes the tray icon; the hot key brings it back.
  if (settings_.hideIcon) view_.SetTrayIconVisible(false);
}

void MainForm::HotKey() {
  if (settings_.hideIcon) view_.SetTrayIconVisible(true);
  window_.ShowMainWindow();
}

void MainForm::ShowPageRequested(int index) {
  parts_.pages.RefreshBeforeShown(index);
  window_.ShowPage(index);
}

// The check mark in the window holds the state; each toggle reads it and writes the inverse.
void MainForm::ToggleTrayIconHidden() {
  const bool hide = !window_.ActionChecked(Action::HideTrayIcon);
  view_.SetActionChecked(Action::HideTrayIcon, hide);
  view_.SetTrayIconVisible(!hide);
}

void MainForm::TogglePopupsSilenced() {
  const bool silence = !window_.ActionChecked(Action::SilencePopups);
  view_.SetActionChecked(Action::SilencePopups, silence);
  // Silencing turns off the tray's mouse events, which are what open the status pop-up.
  view_.SetTrayMouseEvents(!silence);
}

void MainForm::ToggleAlwaysOnTop() {
  const bool onTop = !window_.ActionChecked(Action::AlwaysOnTop);
  view_.SetActionChecked(Action::AlwaysOnTop, onTop);
  window_.SetAlwaysOnTop(onTop);
}

}  // namespace tallyra::core
