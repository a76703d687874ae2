#pragma once
// What session handling shows across the frame's sub-windows: the status
// bar's connection panel, the link-information caption, the dial-up entry
// list and the tray icon's image.

#include <windows.h>

#include "tallyra/core/SessionView.h"
#include "tallyra/dialpanel/win32/DialPanelWindows.h"
#include "tallyra/ui/win32/StatusBar.h"
#include "tallyra/ui/win32/TrayIcon.h"

namespace tallyra::ui::win32 {

class SessionPanel final : public core::SessionView {
 public:
  // `linkInfo` is the link-information group box.
  SessionPanel(StatusBar& status, HWND linkInfo, TrayIcon& tray)
      : status_(status), linkInfo_(linkInfo), tray_(tray) {}
  void AttachDialPanel(dialpanel::win32::DialPanelWindows& panel) { dialPanel_ = &panel; }

  void SetNetworkStatePanel(std::string_view text, bool enabled) override;
  void SetLinkInfoCaption(std::string_view caption) override;
  void SetEntryMenuEnabled(bool enabled) override;
  void SelectLinkEntry(int index) override;
  void ShowTrayImage(core::TrayImage image) override;

 private:
  StatusBar& status_;
  HWND linkInfo_;
  TrayIcon& tray_;
  dialpanel::win32::DialPanelWindows* dialPanel_ = nullptr;
};

}  // namespace tallyra::ui::win32
