#pragma once
// The main window's frame as its life cycle and commands drive it: caption,
// hot key, pages, visibility and the end of the message loop. Every call
// comes on the user-interface thread.

#include <string_view>

namespace tallyra::core {

// Controls whose visibility the logic sets.
enum class Control { ViewConnectionsButton, CopyIpButton, NetworkConnectionsButton };

inline constexpr int kLinkInfoPage = 0;

class WindowView {
 public:
  virtual ~WindowView() = default;

  virtual void SetCaption(std::string_view text) = 0;
  virtual void SetTrayHint(std::string_view text) = 0;
  // The system hot key Alt+F1, identifier 0; false when another program holds it.
  virtual bool RegisterHotKey() = 0;
  virtual void UnregisterHotKey() = 0;
  // Sets the page index and presses its page button.
  virtual void ShowPage(int index) = 0;
  virtual void SetHintPause(int milliseconds) = 0;
  virtual void SetControlVisible(Control control, bool visible) = 0;
  virtual void SetAlwaysOnTop(bool onTop) = 0;

  virtual void ShowMainWindow() = 0;
  virtual void HideMainWindow() = 0;
  virtual void MinimizeAndRestoreApplication() = 0;
  // A close request: the window answers it through ConfirmClose.
  virtual void CloseMainWindow() = 0;
  // Ends the message loop; the main window is destroyed after it.
  virtual void TerminateApplication() = 0;
};

}  // namespace tallyra::core
