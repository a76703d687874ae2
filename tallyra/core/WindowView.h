#pragma once
// What the main window's life cycle, event log, tray icon and pop-ups ask of
// the window, beside MainFormView. Every call comes on the user-interface
// thread.

#include <string>
#include <string_view>

#include "tallyra/core/MainFormView.h"

namespace tallyra::core {

enum class Popup { Status, Alert };

// Controls whose visibility the logic sets.
enum class Control { ViewConnectionsButton, CopyIpButton, NetworkConnectionsButton };

inline constexpr int kLinkInfoPage = 0;

class WindowView {
 public:
  virtual ~WindowView() = default;

  virtual void SetCaption(std::string_view text) = 0;
  virtual void SetTrayHint(std::string_view text) = 0;
  virtual std::string LabelText(Label label) const = 0;
  virtual bool ActionChecked(Action action) const = 0;
  // The system hot key Alt+F1, identifier 0; false when another program holds it.
  virtual bool RegisterHotKey() = 0;
  virtual void UnregisterHotKey() = 0;
  // Sets the page index and presses its page button.
  virtual void ShowPage(int index) = 0;
  virtual void SetHintPause(int milliseconds) = 0;
  virtual void SetControlVisible(Control control, bool visible) = 0;
  virtual void SetAlwaysOnTop(bool onTop) = 0;
  virtual bool TrayMouseEventsEnabled() const = 0;

  virtual void ShowMainWindow() = 0;
  virtual void HideMainWindow() = 0;
  virtual void MinimizeAndRestoreApplication() = 0;
  // A close request: the window answers it through ConfirmClose.
  virtual void CloseMainWindow() = 0;
  // Ends the message loop; the main window is destroyed after it.
  virtual void TerminateApplication() = 0;

  // The event log lsbEventLog, line 0 at the top.
  virtual int EventLineCount() const = 0;
  virtual void InsertEventLineAtTop(std::string_view line) = 0;
  virtual void DeleteEventLine(int index) = 0;

  virtual void CreatePopups() = 0;
  virtual void ReleasePopups() = 0;
  // Empty before CreatePopups and after ReleasePopups.
  virtual std::string PopupTitle(Popup popup) const = 0;
  virtual void SetPopupTitle(Popup popup, std::string_view title) = 0;
  virtual void SetPopupText(Popup popup, std::string_view text) = 0;
  virtual void ShowPopup(Popup popup) = 0;
  virtual void ClosePopup(Popup popup) = 0;
};

}  // namespace tallyra::core
