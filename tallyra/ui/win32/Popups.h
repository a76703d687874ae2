#pragma once
// The status pop-up and the alert pop-up, made and released as the logic
// says, drawn from the skin in use.

#include <functional>
#include <memory>

#include "tallyra/core/PopupView.h"
#include "tallyra/skins/win32/Win32SkinPainter.h"
#include "tallyra/ui/win32/PopupWindow.h"

namespace tallyra::ui::win32 {

class Popups final : public core::PopupView {
 public:
  // A click on the alert pop-up goes to `alertClicked`.
  void OnAlertClicked(std::function<void()> alertClicked) {
    alertClicked_ = std::move(alertClicked);
  }
  // The pop-ups made from then on, and those already there, take its look.
  void SetPainter(skins::win32::Win32SkinPainter& painter);

  void CreatePopups() override;
  void ReleasePopups() override;
  void SetPopupTitle(core::Popup popup, std::string_view title) override;
  void SetPopupText(core::Popup popup, std::string_view text) override;
  void ShowPopup(core::Popup popup) override;
  void ShowPopupUntilClicked(core::Popup popup) override;
  void ClosePopup(core::Popup popup) override;

 private:
  PopupWindow* Of(core::Popup popup) const;
  void Skin();

  std::unique_ptr<PopupWindow> status_;
  std::unique_ptr<PopupWindow> alert_;
  std::function<void()> alertClicked_;
  skins::win32::Win32SkinPainter* painter_ = nullptr;
};

}  // namespace tallyra::ui::win32
