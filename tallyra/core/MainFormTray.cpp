// The tray icon's events, the hot key, page switching and the window's
// check-mark commands.
#include "tallyra/core/MainForm.h"

namespace tallyra::core {

void MainForm::TrayIconMouseEnter() {
  if (statusPopupShown_) return;
  // The title is empty until the first connection sets it.
  if (window_->PopupTitle(Popup::statusPopup).empty()) return;
  statusPopupShown_ = true;
  window_->ShowPopup(Popup::statusPopup);
}

void MainForm::TrayIconMouseExit() { CloseStatusPopup(); }

void MainForm::TrayIconRightButtonDown() { CloseStatusPopup(); }

void MainForm::CloseStatusPopup() {
  if (!statusPopupShown_) return;
  statusPopupShown_ = false;
  window_->ClosePopup(Popup::statusPopup);
}

void MainForm::AppEventsMinimize() {
  if (settings_.hideIcon) view_.SetTrayIconVisible(false);
}

void MainForm::HotKey() {
  if (settings_.hideIcon) view_.SetTrayIconVisible(true);
  window_->ShowMainWindow();
}

void MainForm::ShowPageCommand(int index) {
  parts_->BeforePageShown(index);
  window_->ShowPage(index);
}

void MainForm::actIconVisbleExecute() {
  const bool hide = !window_->ActionChecked(Action::actIconVisble);
  view_.SetActionChecked(Action::actIconVisble, hide);
  view_.SetTrayIconVisible(!hide);
}

void MainForm::actDisMsnPopExecute() {
  const bool silence = !window_->ActionChecked(Action::actDisMsnPop);
  view_.SetActionChecked(Action::actDisMsnPop, silence);
  view_.SetTrayMouseEvents(!silence);
}

void MainForm::actOnTopExecute() {
  const bool onTop = !window_->ActionChecked(Action::actOnTop);
  view_.SetActionChecked(Action::actOnTop, onTop);
  window_->SetAlwaysOnTop(onTop);
}

}  // namespace tallyra::core
