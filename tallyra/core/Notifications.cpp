/*
 * Keeps the flags that decide which pop-up may show. Faults that come before the pop-ups exist are
 * collected and shown when the pop-ups are created, and alerts give way to a fault on screen.
 */
#include "tallyra/core/Notifications.h"

#include "tallyra/core/UsageAlerts.h"

namespace tallyra::core {

Notifications::Notifications(PopupView& popups, TrayView& tray) : popups_(popups), tray_(tray) {}

// A new set of pop-ups shows nothing yet, so the status flag is reset. The held faults are taken
// out first, so ShowFault, now seeing the pop-ups created, shows them as one alert.
void Notifications::CreatePopups() {
  statusShown_ = false;
  statusTitle_.clear();
  popups_.CreatePopups();
  popupsCreated_ = true;
  if (heldFaults_.empty()) return;
  const std::string held = std::move(heldFaults_);
  heldFaults_.clear();
  ShowFault(held);
}

void Notifications::ReleasePopups() {
  statusTitle_.clear();
  faultShown_ = false;
  popupsCreated_ = false;
  popups_.ReleasePopups();
}

void Notifications::SetHoverReports(bool on) {
  hoverReports_ = on;
  tray_.SetTrayMouseEvents(on);
}

void Notifications::ShowAlert(std::string_view title, std::string_view text) {
  // An alert is dropped while hover reports are off or while a fault waits to be clicked, so an
  // alert never covers a fault.
  if (hoverReports_ && !faultShown_) PopAlert(title, text, false);
}

void Notifications::PopAlert(std::string_view title, std::string_view text, bool untilClicked) {
  popups_.ClosePopup(Popup::Alert);
  popups_.SetPopupTitle(Popup::Alert, title);
  popups_.SetPopupText(Popup::Alert, text);
  if (untilClicked)
    popups_.ShowPopupUntilClicked(Popup::Alert);
  else
    popups_.ShowPopup(Popup::Alert);
}

void Notifications::ShowFault(std::string_view text) {
  if (!popupsCreated_) {
    // Held faults are joined by a blank line: "A" followed by "B" is held as A, two line ends,
    // then B.
    if (!heldFaults_.empty()) heldFaults_ += "\r\n\r\n";
    heldFaults_ += text;
    return;
  }
  faultShown_ = true;
  PopAlert(kAlertTitle, text, true);
}

void Notifications::SetStatusTitle(std::string_view title) {
  statusTitle_ = std::string(title);
  popups_.SetPopupTitle(Popup::Status, title);
}

void Notifications::SetStatusText(std::string_view text) {
  popups_.SetPopupText(Popup::Status, text);
}

void Notifications::OnTrayMouseEnter() {
  if (statusShown_ || statusTitle_.empty()) return;
  statusShown_ = true;
  popups_.ShowPopup(Popup::Status);
}

void Notifications::OnTrayMouseLeave() {
  if (!statusShown_) return;
  statusShown_ = false;
  popups_.ClosePopup(Popup::Status);
}

}  // namespace tallyra::core
