#pragma once
// What session handling shows beside the window's other views: the link
// information, the status-bar panel, the dial-up entry list and the tray
// icon's image. Every call comes on the user-interface thread.

#include <string_view>

namespace tallyra::core {

// The tray icon's image: the idle image while offline; while online the first
// online image, and every online image in turn, 400 ms each, while data moves.
enum class TrayImage { Idle, Online, Busy };

class SessionView {
 public:
  virtual ~SessionView() = default;
  // The status-bar panel sdNetState.
  virtual void SetNetworkStatePanel(std::string_view text, bool enabled) = 0;
  // The caption of the group box gbLinkInfo.
  virtual void SetLinkInfoCaption(std::string_view caption) = 0;
  // The dial-up entry menu, usable only while offline.
  virtual void SetEntryMenuEnabled(bool enabled) = 0;
  // Selects entry `index` of the dial-up list cbLinkList; -1 clears the selection.
  virtual void SelectLinkEntry(int index) = 0;
  virtual void ShowTrayImage(TrayImage image) = 0;
};

}  // namespace tallyra::core
