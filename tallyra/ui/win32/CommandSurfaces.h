#pragma once
// Everywhere a command shows its check mark or grey state: the menu bar, the
// tray menu, the system menu, the toolbar with its drop-down menus and the
// dial-up panel's buttons.

#include <windows.h>

#include "tallyra/core/CommandView.h"
#include "tallyra/dialpanel/win32/DialPanelWindows.h"
#include "tallyra/ui/win32/Toolbar.h"

namespace tallyra::ui::win32 {

class CommandSurfaces final : public core::CommandView {
 public:
  // `trayMenu` holds the tray's popup as its first item.
  CommandSurfaces(HWND frame, HMENU trayMenu, Toolbar& toolbar)
      : frame_(frame), trayMenu_(trayMenu), toolbar_(toolbar) {}
  void AttachDialPanel(dialpanel::win32::DialPanelWindows& panel) { dialPanel_ = &panel; }

  void SetActionChecked(core::Action action, bool checked) override;
  void SetActionEnabled(core::Action action, bool enabled) override;
  void SetToolbarButtonDown(core::ToolbarButton button, bool down) override;

 private:
  // Every menu the window owns, with whether it is the system menu.
  template <typename Visit>
  void ForEachMenu(Visit visit);

  HWND frame_;
  HMENU trayMenu_;
  Toolbar& toolbar_;
  dialpanel::win32::DialPanelWindows* dialPanel_ = nullptr;
};

}  // namespace tallyra::ui::win32
