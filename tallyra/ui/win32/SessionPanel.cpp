/*
 * Turns each of the session view's texts into wide characters and passes each call to the status
 * bar, the link-information group box's window text, the dial panel or the tray icon.
 */
#include "tallyra/ui/win32/SessionPanel.h"

#include "common/win32/Wide.h"

namespace tallyra::ui::win32 {

using tallyra::win32::ToWide;

void SessionPanel::SetNetworkStatePanel(std::string_view text, bool enabled) {
  status_.SetNetState(ToWide(text), enabled);
}

void SessionPanel::SetLinkInfoCaption(std::string_view caption) {
  SetWindowTextW(linkInfo_, ToWide(caption).c_str());
}

void SessionPanel::SetEntryMenuEnabled(bool enabled) {
  // Until AttachDialPanel is called, the calls for the dial panel are dropped.
  if (dialPanel_) dialPanel_->SetEntryMenuEnabled(enabled);
}

void SessionPanel::SelectLinkEntry(int index) {
  if (dialPanel_) dialPanel_->SelectEntry(index);
}

void SessionPanel::ShowTrayImage(core::TrayImage image) { tray_.ShowImage(image); }

}  // namespace tallyra::ui::win32
