#pragma once
// What the options dialog shows and edits, held by its presenter: the
// window only forwards the user's edits.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace tallyra::options {

enum class TextField {
  SaveInterval,    // Interval
  MaxEvent,        // MaxEvent
  MaxUrl,          // MaxUrl
  StartupProgram,  // StartupProc, read only
  BillingDay,      // ISP
  Allowance,       // TimeLimit, hours
  UsedTime,        // AllTime, seconds
  WarningLead,     // HintTime, minutes here
  ToolbarPicture,  // BackBitmapShell, read only
  Keyword,         // the blacklist entry being typed
  TimeServer,      // the server being typed
  TrafficLimit,    // TrafficLimit, MB
  TrafficHint,     // TrafficHint, percent levels
  ProviderFigure,  // "本月已用流量(MB)": stored as TrafficAdjust
};
inline constexpr std::size_t kTextFieldCount = 14;

enum class CheckBox {
  Autostart,            // the Run entry "TallyraXP-Horalis"
  Metering,             // EnabledTimer
  SilencePopups,        // DisPopup
  HideIcon,             // HideProc
  RegistryLock,         // DisableRegistryTools
  AutoSyncTime,         // AutoSyncTime
  AllowStartupProgram,  // AutoStartup
  ReceivedOnly,         // TrafficCount 1
  HangUpAtLimit,        // HangUpAtLimit
};
inline constexpr std::size_t kCheckBoxCount = 9;

struct OptionsForm {
  std::array<std::string, kTextFieldCount> texts;
  std::array<bool, kCheckBoxCount> checks{};
  int connectionType = 0;  // Mode
  std::vector<std::string> keywords;
  std::vector<std::string> servers;
  std::vector<bool> serverChecks;
  // ServId: the server check box clicked last; -1 for none. A deletion does
  // not move it.
  int selectedServer = -1;
  // A list file beyond its limit is neither shown nor written back: the
  // file stays as it is, and `listsLeftAlone` says why, for the user.
  bool keywordsLeftAlone = false;
  bool serversLeftAlone = false;
  std::vector<std::string> listsLeftAlone;
  // The provider's figure as first shown: left as it is, it stores nothing.
  std::string providerFigureRead;

  std::string& Text(TextField field) { return texts[static_cast<std::size_t>(field)]; }
  const std::string& Text(TextField field) const { return texts[static_cast<std::size_t>(field)]; }
  bool& Checked(CheckBox box) { return checks[static_cast<std::size_t>(box)]; }
  bool Checked(CheckBox box) const { return checks[static_cast<std::size_t>(box)]; }
};

}  // namespace tallyra::options
