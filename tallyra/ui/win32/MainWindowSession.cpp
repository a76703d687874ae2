// What session handling shows on the main window.
#include "common/win32/Wide.h"
#include "tallyra/ui/win32/MainWindow.h"

namespace tallyra::ui::win32 {

using tallyra::win32::ToWide;

void MainWindow::SetNetworkStatePanel(std::string_view text, bool enabled) {
  status_.SetNetState(ToWide(text), enabled);
}

void MainWindow::SetLinkInfoCaption(std::string_view caption) {
  SetWindowTextW(pages_.Control("LinkInfoGroup"), ToWide(caption).c_str());
}

// The dial-up entry list and its commands belong to the dial-up panel,
// which this window does not have yet.
void MainWindow::SetLinkCommandEnabled(core::LinkCommand, bool) {}
void MainWindow::SelectLinkEntry(int) {}

void MainWindow::AnimateTrayIcon(bool on) { tray_->SetAnimating(on); }

}  // namespace tallyra::ui::win32
