#pragma once
// The tray icon's and the window's own commands: minimise and hot key with a
// hidden icon, page switching, and the three check-mark toggles (hide the
// icon, silence the pop-ups, always on top). None of them writes settings.

#include "tallyra/core/CheckMarks.h"
#include "tallyra/core/Notifications.h"
#include "tallyra/core/PlannedParts.h"
#include "tallyra/core/TrayView.h"
#include "tallyra/core/WindowView.h"

namespace tallyra::core {

class TrayCommands {
 public:
  TrayCommands(WindowView& window, TrayView& tray, CheckMarks& checks, Notifications& notifications,
               PageContents& pages);

  // HideProc: the icon leaves the tray while the window is minimised.
  void SetHideIconWhenMinimized(bool hide) { hideIconWhenMinimized_ = hide; }

  void OnMinimized();
  void OnHotKey();
  void ShowPage(int index);
  void ToggleTrayIconHidden();
  void TogglePopupsSilenced();
  // The marks and their effect set at once, as the options dialog does.
  void SetTrayIconHidden(bool hide);
  void SetPopupsSilenced(bool silence);
  void ToggleAlwaysOnTop();

 private:
  WindowView& window_;
  TrayView& tray_;
  CheckMarks& checks_;
  Notifications& notifications_;
  PageContents& pages_;
  bool hideIconWhenMinimized_ = false;
};

}  // namespace tallyra::core
