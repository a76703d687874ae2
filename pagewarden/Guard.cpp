#include "pagewarden/Guard.h"

#include <utility>

#include "common/GuardNotice.h"
#include "common/Names.h"

namespace tallyra::pagewarden {
namespace {

const GuardNotice kPopupStopped{GuardNoticeKind::BlockedPopup, {}};
const GuardNotice kNavigationCancelled{GuardNoticeKind::BlockedAddress, {}};

}  // namespace

Guard::Guard(GuardSettings settings, const BlacklistFile& file, GuardOutlet& outlet,
             InputState& input)
    : settings_(std::move(settings)),
      blacklist_(file, settings_.installDir.empty()
                           ? std::string()
                           : settings_.installDir + std::string(names::kUrlFile)),
      outlet_(outlet),
      input_(input) {}

void Guard::BeforeNavigate(std::string_view address, BrowserEvent& event) {
  if (settings_.blockUrl && blacklist_.Matches(address)) {
    event.SetCancel(true);
    event.QuitBrowser();
    outlet_.SendNotice(GuardNoticeText(kNavigationCancelled));
    if (settings_.playSound) outlet_.Beep();
    return;
  }
  if (IsVisitedAddress(address)) outlet_.SendNotice(address);
}

void Guard::NewWindow(BrowserEvent& event) {
  if (!settings_.advBlockAd) return;
  if (UserAskedForWindow(input_)) {
    event.SetCancel(false);
    return;
  }
  event.SetCancel(true);
  if (settings_.playSound) outlet_.Beep();
  outlet_.SendNotice(GuardNoticeText(kPopupStopped));
}

void Guard::ToolbarChanged(bool shown, BrowserEvent& event) {
  if (!settings_.blockAd || shown) return;
  event.QuitBrowser();
  outlet_.SendNotice(GuardNoticeText(kPopupStopped));
  if (settings_.playSound) outlet_.Beep();
}

bool UserAskedForWindow(InputState& input) {
  bool overPage = input.ClassNameUnderCursor().find("Internet Explorer") != std::string::npos;
  short state = input.AsyncKeyState(Key::LeftButton);
  if (state == 0) state = input.AsyncKeyState(Key::Shift);
  return overPage && state != 0;
}

}  // namespace tallyra::pagewarden
