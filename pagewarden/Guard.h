#pragma once

#include <string_view>

#include "pagewarden/Blacklist.h"
#include "pagewarden/GuardPorts.h"
#include "pagewarden/GuardSettings.h"

namespace tallyra::pagewarden {

// The guard of one browser window once attached: blocks blacklisted
// addresses and pop-up windows by the switches it was given and reports
// what it blocked and the http addresses the window visits.
class Guard {
 public:
  Guard(GuardSettings settings, const BlacklistFile& file, GuardOutlet& outlet, InputState& input);

  // The address in the ANSI code page, as the browser gave it.
  void BeforeNavigate(std::string_view address, BrowserEvent& event);
  void NewWindow(BrowserEvent& event);
  // The event's browser is the guard's own window.
  void ToolbarChanged(bool shown, BrowserEvent& event);

 private:
  GuardSettings settings_;
  Blacklist blacklist_;
  GuardOutlet& outlet_;
  InputState& input_;
};

// Whether the user asked for a new window: a click, or Shift, with the
// cursor over a browser page.
[[nodiscard]] bool UserAskedForWindow(InputState& input);

}  // namespace tallyra::pagewarden
