/*
 * Owns the status pop-up and the alert pop-up, which CreatePopups sizes once for the screen's DPI
 * and ReleasePopups destroys. Only the alert slides down on closing, and only its clicks are
 * passed on. Skin attaches the painter to whichever pop-ups exist; both SetPainter and
 * CreatePopups call it, so the two may come in either order. Every view call goes through Of and
 * does nothing while the pop-ups are released.
 */
#include "tallyra/ui/win32/Popups.h"

#include "common/win32/DpiScale.h"
#include "common/win32/Wide.h"
#include "tallyra/ui/win32/SkinLooks.h"

namespace tallyra::ui::win32 {
namespace {

using skins::SkinElement;
using tallyra::win32::Scaled;
using tallyra::win32::ToWide;

constexpr int kStatusPopupWidth = 148;
constexpr int kAlertPopupWidth = 188;
constexpr int kPopupHeight = 121;

}  // namespace

void Popups::SetPainter(skins::win32::Win32SkinPainter& painter) {
  painter_ = &painter;
  Skin();
}

void Popups::CreatePopups() {
  const int dpi = tallyra::win32::ScreenDpi();
  status_ = std::make_unique<PopupWindow>(Scaled(kStatusPopupWidth, dpi), Scaled(kPopupHeight, dpi),
                                          false);
  alert_ =
      std::make_unique<PopupWindow>(Scaled(kAlertPopupWidth, dpi), Scaled(kPopupHeight, dpi), true);
  // The lambda reads alertClicked_ at click time, so OnAlertClicked may also be called after the
  // pop-ups are made.
  alert_->OnClicked([this] {
    if (alertClicked_) alertClicked_();
  });
  Skin();
}

void Popups::ReleasePopups() {
  status_.reset();
  alert_.reset();
}

void Popups::Skin() {
  if (!painter_) return;
  const std::pair<PopupWindow*, SkinElement> popups[] = {{status_.get(), SkinElement::StatusPopup},
                                                         {alert_.get(), SkinElement::AlertPopup}};
  for (const auto& [popup, element] : popups) {
    // Pop-ups are null before CreatePopups and after ReleasePopups.
    if (!popup) continue;
    painter_->Attach(popup->Handle(), element);
    // LookOf holds the painter by reference and asks it at each paint, so the painter must outlive
    // the pop-ups.
    popup->SetLook(LookOf(*painter_, element));
  }
}

PopupWindow* Popups::Of(core::Popup popup) const {
  // Any value other than Status selects the alert pop-up.
  return popup == core::Popup::Status ? status_.get() : alert_.get();
}

void Popups::SetPopupTitle(core::Popup popup, std::string_view title) {
  if (PopupWindow* window = Of(popup)) window->SetTitle(ToWide(title));
}

void Popups::SetPopupText(core::Popup popup, std::string_view text) {
  if (PopupWindow* window = Of(popup)) window->SetText(ToWide(text));
}

void Popups::ShowPopup(core::Popup popup) {
  if (PopupWindow* window = Of(popup)) window->Show(PopupWindow::Stay::Timed);
}

void Popups::ShowPopupUntilClicked(core::Popup popup) {
  if (PopupWindow* window = Of(popup)) window->Show(PopupWindow::Stay::UntilClicked);
}

void Popups::ClosePopup(core::Popup popup) {
  if (PopupWindow* window = Of(popup)) window->Close();
}

}  // namespace tallyra::ui::win32
