/*
 * Fills a StoredOptions in one go from the ini file: [Options] keys are read with their
 * ini::kDefault* fallbacks, the startup program and skin path fall back to an empty string, and
 * the two [Block] counters fall back to 0.
 */
#include "tallyra/core/StoredOptions.h"

#include "tallyra/core/SettingsKeys.h"

namespace tallyra::core {

StoredOptions ReadStoredOptions(const IniFile& file) {
  // Both helpers fix the section to [Options]. The [Block] counters are read directly because they
  // sit in another section.
  const auto number = [&](std::string_view key, int fallback) {
    return file.ReadInteger(ini::kOptions, key, fallback);
  };
  const auto flag = [&](std::string_view key, bool fallback) {
    return file.ReadBool(ini::kOptions, key, fallback);
  };
  // Designated initialisers must follow StoredOptions' member order. A member left out here would
  // be value-initialised (0, false or empty) rather than read, so a new field needs its own line.
  return {
      .startupProc = file.ReadString(ini::kOptions, ini::kStartupProc, ""),
      .autoStartup = flag(ini::kAutoStartup, ini::kDefaultAutoStartup),
      .enabledTimer = flag(ini::kEnabledTimer, ini::kDefaultEnabledTimer),
      .hideProc = flag(ini::kHideProc, ini::kDefaultHideProc),
      .mode = number(ini::kMode, ini::kDefaultMode),
      .skinPath = file.ReadString(ini::kOptions, ini::kSkinPath, ""),
      .servId = number(ini::kServId, ini::kDefaultServId),
      .interval = number(ini::kInterval, ini::kDefaultInterval),
      .speed = number(ini::kSpeed, ini::kDefaultSpeed),
      .timeLimit = number(ini::kTimeLimit, ini::kDefaultTimeLimit),
      .isp = number(ini::kIsp, ini::kDefaultIsp),
      .autoSyncTime = flag(ini::kAutoSyncTime, ini::kDefaultAutoSyncTime),
      .disPopup = flag(ini::kDisPopup, ini::kDefaultDisPopup),
      .maxEvent = number(ini::kMaxEvent, ini::kDefaultMaxEvent),
      .maxUrl = number(ini::kMaxUrl, ini::kDefaultMaxUrl),
      .hintTime = number(ini::kHintTime, ini::kDefaultHintTime),
      .blockedAds = file.ReadInteger(ini::kBlock, ini::kAd, 0),
      .blockedUrls = file.ReadInteger(ini::kBlock, ini::kUrl, 0),
  };
}

}  // namespace tallyra::core
