/*
 * Names the sections and keys of the program's ini file and the values its reader falls back on.
 * The running totals and the blocked counts are written under Options and Block by the session
 * meter, and the rest are read once by the settings loader.
 */
#pragma once
// Sections, keys and reader defaults of Tallyra.ini.

#include <string_view>

namespace tallyra::core::ini {

inline constexpr std::string_view kOptions = "Options";
inline constexpr std::string_view kBlock = "Block";
inline constexpr std::string_view kHistory = "History";

inline constexpr std::string_view kStartupProc = "StartupProc";
inline constexpr std::string_view kAutoStartup = "AutoStartup";
inline constexpr std::string_view kEnabledTimer = "EnabledTimer";
inline constexpr std::string_view kHideProc = "HideProc";
// Mode 0 selects LAN detection and 1 selects dial-up, which also enables hang-up; any other value
// selects name lookup.
inline constexpr std::string_view kMode = "Mode";
inline constexpr std::string_view kSkinPath = "SkinPath";
inline constexpr std::string_view kServId = "ServId";
// Interval is the period, in online seconds, of the running totals' saves. Speed is the detector's
// sampling period. A value below 1 for either reads as its default.
inline constexpr std::string_view kInterval = "Interval";
inline constexpr std::string_view kSpeed = "Speed";
// TimeLimit is in hours and is multiplied by 3600. Outside zero to the most hours that fit 32-bit
// seconds, the default is used and logged.
inline constexpr std::string_view kTimeLimit = "TimeLimit";
// The value under ISP is handed to the month as its billing day.
inline constexpr std::string_view kIsp = "ISP";
inline constexpr std::string_view kMonth = "Month";
inline constexpr std::string_view kAutoSyncTime = "AutoSyncTime";
inline constexpr std::string_view kDisPopup = "DisPopup";
inline constexpr std::string_view kMaxEvent = "MaxEvent";
inline constexpr std::string_view kMaxUrl = "MaxUrl";
inline constexpr std::string_view kTotalIn = "TotalIn";
inline constexpr std::string_view kTotalOut = "TotalOut";
inline constexpr std::string_view kAllTime = "AllTime";
inline constexpr std::string_view kHintTime = "HintTime";
inline constexpr std::string_view kAd = "Ad";
inline constexpr std::string_view kUrl = "Url";

inline constexpr bool kDefaultAutoStartup = true;
inline constexpr bool kDefaultEnabledTimer = true;
inline constexpr bool kDefaultHideProc = false;
inline constexpr int kDefaultMode = 0;
inline constexpr int kDefaultServId = 0;
inline constexpr int kDefaultInterval = 60;
inline constexpr int kDefaultSpeed = 500;
inline constexpr int kDefaultTimeLimit = 50;
inline constexpr int kDefaultIsp = 21;
inline constexpr bool kDefaultAutoSyncTime = true;
inline constexpr bool kDefaultDisPopup = false;
inline constexpr int kDefaultMaxEvent = 100;
inline constexpr int kDefaultMaxUrl = 50;
inline constexpr int kDefaultHintTime = 300;

// A SkinPath equal to this selects the built-in skin; an empty SkinPath selects none, and any
// other value is taken as a skin file.
inline constexpr std::string_view kBuiltInSkin = "default";
// Used when timeserv.txt names no server for ServId.
inline constexpr std::string_view kDefaultTimeServer = "pool.ntp.org";

}  // namespace tallyra::core::ini
