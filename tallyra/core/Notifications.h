#pragma once
// The alert pop-up and the status pop-up that the tray icon's hover shows.
// Pop-ups are silenced by turning off the icon's hover reports.

#include <string>
#include <string_view>

#include "tallyra/core/PopupView.h"
#include "tallyra/core/TrayView.h"

namespace tallyra::core {

class Notifications {
 public:
  Notifications(PopupView& popups, TrayView& tray);

  void CreatePopups();
  void ReleasePopups();

  // Off: no alert shows and the hover shows no status pop-up.
  void SetHoverReports(bool on);
  void ShowAlert(std::string_view title, std::string_view text);
  // A failure the user must see: shown also while pop-ups are silenced, and
  // held until the pop-ups exist when it comes during start-up (several are
  // shown together). It stays until the user clicks it or another fault
  // takes its place; alerts meanwhile are not shown.
  void ShowFault(std::string_view text);
  void OnAlertClicked() { faultShown_ = false; }

  // The status pop-up's title is the network's name; empty until the first
  // connection sets it.
  void SetStatusTitle(std::string_view title);
  const std::string& StatusTitle() const { return statusTitle_; }
  void SetStatusText(std::string_view text);
  bool StatusShown() const { return statusShown_; }

  void OnTrayMouseEnter();
  void OnTrayMouseLeave();

 private:
  void PopAlert(std::string_view title, std::string_view text, bool untilClicked);

  PopupView& popups_;
  TrayView& tray_;
  bool hoverReports_ = true;
  bool statusShown_ = false;
  bool popupsCreated_ = false;
  bool faultShown_ = false;
  std::string statusTitle_;
  std::string heldFaults_;
};

}  // namespace tallyra::core
