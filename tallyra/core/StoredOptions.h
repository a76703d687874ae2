#pragma once
// The [Options] and [Block] values of Tallyra.ini as they are stored, each
// with its default when it is missing: the one reader of them, for the
// program's settings and for the options dialog. What a value does, and what
// one out of its range becomes, is up to the component that takes it.

#include <string>

#include "common/IniFile.h"

namespace tallyra::core {

struct StoredOptions {
  std::string startupProc;  // StartupProc
  bool autoStartup;         // AutoStartup
  bool enabledTimer;        // EnabledTimer
  bool hideProc;            // HideProc
  int mode;                 // Mode
  std::string skinPath;     // SkinPath
  int servId;               // ServId
  int interval;             // Interval, seconds
  int speed;                // Speed, milliseconds
  int timeLimit;            // TimeLimit, hours
  int isp;                  // ISP, the billing day
  bool autoSyncTime;        // AutoSyncTime
  bool disPopup;            // DisPopup
  int maxEvent;             // MaxEvent
  int maxUrl;               // MaxUrl
  int hintTime;             // HintTime, seconds
  int blockedAds;           // [Block] Ad
  int blockedUrls;          // [Block] Url
};

// One reading of the file as it is now.
StoredOptions ReadStoredOptions(const IniFile& file);

}  // namespace tallyra::core
