// What session handling shows on the main window.
#include "common/win32/Wide.h"
#include "tallyra/ui/win32/MainWindow.h"

namespace tallyra::ui::win32 {

using tallyra::win32::ToWide;

// The text and its enabled look go to the status bar's network-state panel, converted to a wide
// string first.
void MainWindow::SetNetworkStatePanel(std::string_view text, bool enabled) {
  status_.SetNetState(ToWide(text), enabled);
}

void MainWindow::SetLinkInfoCaption(std::string_view caption) {
  SetWindowTextW(pages_.Control("LinkInfoGroup"), ToWide(caption).c_str());
}

// The entry menu belongs to the dial panel and is skipped while none is attached. Connect and
// Disconnect go through the logic's action state, so logic_ must already be set by Start.
void MainWindow::SetLinkCommandEnabled(core::LinkCommand command, bool enabled) {
  switch (command) {
    case core::LinkCommand::EntryMenu:
      if (dialPanel_) dialPanel_->SetEntryMenuEnabled(enabled);
      break;
    case core::LinkCommand::Connect:
      logic_->Actions().SetActionEnabled(core::Action::Connect, enabled);
      break;
    case core::LinkCommand::Disconnect:
      logic_->Actions().SetActionEnabled(core::Action::Disconnect, enabled);
      break;
  }
}

// Does nothing while no dial panel is attached.
void MainWindow::SelectLinkEntry(int index) {
  if (dialPanel_) dialPanel_->SelectEntry(index);
}

void MainWindow::ShowTrayImage(core::TrayImage image) { tray_->ShowImage(image); }

}  // namespace tallyra::ui::win32
