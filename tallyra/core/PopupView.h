#pragma once
// The status pop-up and the alert pop-up as the window shows them.

#include <string_view>

namespace tallyra::core {

enum class Popup { Status, Alert };

class PopupView {
 public:
  virtual ~PopupView() = default;
  virtual void CreatePopups() = 0;
  virtual void ReleasePopups() = 0;
  virtual void SetPopupTitle(Popup popup, std::string_view title) = 0;
  virtual void SetPopupText(Popup popup, std::string_view text) = 0;
  virtual void ShowPopup(Popup popup) = 0;
  // Shown until the user clicks it (or it is closed), never timed out.
  virtual void ShowPopupUntilClicked(Popup popup) = 0;
  virtual void ClosePopup(Popup popup) = 0;
};

}  // namespace tallyra::core
