#pragma once
// The settings that Tallyra.ini gives the program beside the month's and
// the session's own.

#include <string>

namespace tallyra::core {

struct ProgramSettings {
  std::string startupProgram;
  bool hideIcon = false;
  int mode = 0;
  bool autoSyncTime = true;
  bool popupsSuppressed = false;  // DisPopup
  int maxEvent = 100;
  int maxUrl = 50;
  int blockedAds = 0;
  int blockedUrls = 0;
  std::string timeServer;
};

}  // namespace tallyra::core
