/*
 * Reads the options from the settings file into ProgramSettings, the detector, the billing month
 * and the window. It also chooses the time server and shows the guard switches. On the creation
 * call, starting_ adds the startup program and the start-up rollover check. On later calls made
 * while a session is open, the stored totals stay unread so the running figures in memory stay.
 * Read values are limited where a bad number would break whatever uses them.
 */
#include <algorithm>
#include <cstdint>
#include <limits>

#include "common/Names.h"
#include "tallyra/core/Formatters.h"
#include "tallyra/core/MainForm.h"
#include "tallyra/core/SettingsKeys.h"

namespace tallyra::core {
namespace {

// Periods below one would divide by zero or spin; they read as the default.
int ReadPeriod(const IniFile& file, std::string_view key, int fallback) {
  int value = file.ReadInteger(ini::kOptions, key, fallback);
  return value < 1 ? fallback : value;
}

// Widens before multiplying and clamps to int32: 744 hours gives 2678400, while 700000 hours
// (2520000000) clamps to 2147483647.
std::int32_t HoursToSeconds(int hours) {
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(std::int64_t{hours} * 3600, std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max()));
}

// 0 maps to LAN, 1 to dial-up, and any other value, negatives included, to name lookup.
detector::DetectionMode DetectionModeOf(int mode) {
  if (mode == 0) return detector::DetectionMode::Lan;
  if (mode == 1) return detector::DetectionMode::Dialup;
  return detector::DetectionMode::NameLookup;
}

}  // namespace

void MainForm::LoadSettings() {
  IniFile file = store_.Open();
  // No session can have begun before the window finished its creation.
  const bool online = !starting_ && session_.IsOpen();

  // Only on creation is the startup program read, and it runs only if auto startup is on.
  if (starting_) {
    settings_.startupProgram = file.ReadString(ini::kOptions, ini::kStartupProc, "");
    if (file.ReadBool(ini::kOptions, ini::kAutoStartup, ini::kDefaultAutoStartup))
      store_.RunStartupProgram(settings_.startupProgram);
  }

  view_.SetTickEnabled(file.ReadBool(ini::kOptions, ini::kEnabledTimer, ini::kDefaultEnabledTimer));

  settings_.hideIcon = file.ReadBool(ini::kOptions, ini::kHideProc, ini::kDefaultHideProc);
  trayCommands_.SetHideIconWhenMinimized(settings_.hideIcon);
  checks_.Set(Action::HideTrayIcon, settings_.hideIcon);

  settings_.mode = file.ReadInteger(ini::kOptions, ini::kMode, ini::kDefaultMode);
  ports_.detector.SetMode(DetectionModeOf(settings_.mode));
  // Hang up is enabled only in dial-up mode, 1.
  view_.SetActionEnabled(Action::HangUp, settings_.mode == 1);

  const std::string skin = file.ReadString(ini::kOptions, ini::kSkinPath, "");
  // An empty path means no skin, the built-in marker means the bundled skin, and anything else is
  // a skin file path.
  if (skin.empty())
    view_.ApplySkin(SkinKind::None, "");
  else if (skin == ini::kBuiltInSkin)
    view_.ApplySkin(SkinKind::BuiltIn, "");
  else
    view_.ApplySkin(SkinKind::File, skin);

  SelectTimeServer(file.ReadInteger(ini::kOptions, ini::kServId, ini::kDefaultServId));

  // Both periods pass through ReadPeriod, so 0 or a negative value falls back to the default.
  session_.SetSaveInterval(ReadPeriod(file, ini::kInterval, ini::kDefaultInterval));
  ports_.detector.SetSamplingPeriod(ReadPeriod(file, ini::kSpeed, ini::kDefaultSpeed));

  month_.SetAllowance(
      HoursToSeconds(file.ReadInteger(ini::kOptions, ini::kTimeLimit, ini::kDefaultTimeLimit)));
  month_.SetBillingDay(file.ReadInteger(ini::kOptions, ini::kIsp, ini::kDefaultIsp));
  // The allowance and billing day are set before the month end loads and the rollover check below
  // uses them.
  month_.LoadMonthEnd(file);

  settings_.hideIcon = file.ReadBool(ini::kOptions, ini::kHideProc, ini::kDefaultHideProc);
  trayCommands_.SetHideIconWhenMinimized(settings_.hideIcon);
  checks_.Set(Action::HideTrayIcon, settings_.hideIcon);
  settings_.autoSyncTime =
      file.ReadBool(ini::kOptions, ini::kAutoSyncTime, ini::kDefaultAutoSyncTime);
  view_.SetTrayIconVisible(!settings_.hideIcon);

  settings_.popupsSuppressed = file.ReadBool(ini::kOptions, ini::kDisPopup, ini::kDefaultDisPopup);
  checks_.Set(Action::SilencePopups, settings_.popupsSuppressed);
  notifications_.SetHoverReports(!settings_.popupsSuppressed);

  // A negative count would make the trimming of the lists index before their start.
  settings_.maxEvent =
      std::max(0, file.ReadInteger(ini::kOptions, ini::kMaxEvent, ini::kDefaultMaxEvent));
  eventLog_.SetMaxLines(settings_.maxEvent);
  settings_.maxUrl =
      std::max(0, file.ReadInteger(ini::kOptions, ini::kMaxUrl, ini::kDefaultMaxUrl));

  settings_.blockedAds = file.ReadInteger(ini::kBlock, ini::kAd, 0);
  settings_.blockedUrls = file.ReadInteger(ini::kBlock, ini::kUrl, 0);
  labels_.Set(Label::BlockedAds, std::to_string(settings_.blockedAds));
  labels_.Set(Label::BlockedUrls, std::to_string(settings_.blockedUrls));

  // While online the stored totals already hold the saved part of the running
  // session, so the figures in memory stay.
  if (!online) month_.LoadTotals(file);

  // If the month rolled over it starts fresh, so the loaded totals are not taken as the base.
  const bool rolledOver =
      starting_ ? session_.CheckMonthRolloverAtStart() : session_.CheckMonthRollover();
  if (!rolledOver && !online) month_.TakeTotalsAsBase();

  // The bar runs from 0 to the allowance and starts at the month's base seconds.
  view_.SetProgressRange(0, month_.AllowanceSeconds());
  view_.SetProgressPosition(month_.BaseSeconds());

  month_.SetWarningLead(file.ReadInteger(ini::kOptions, ini::kHintTime, ini::kDefaultHintTime));

  // Runs last, after every option in the file has been applied.
  LoadGuardSwitches();
}

// An unreadable line keeps the current server; if that leaves it empty, the default server is
// used.
void MainForm::SelectTimeServer(int line) {
  if (auto server = store_.ReadTimeServer(line)) settings_.timeServer = std::move(*server);
  if (settings_.timeServer.empty()) settings_.timeServer = std::string(ini::kDefaultTimeServer);
}

}  // namespace tallyra::core

namespace tallyra::core {

// Switches map by position to kGuardSwitchActions; nothing changes when the store returns none.
void MainForm::LoadGuardSwitches() {
  const auto switches = store_.ReadGuardSwitches();
  if (!switches) return;
  for (std::size_t i = 0; i < switches->size(); ++i) {
    const bool on = (*switches)[i];
    checks_.Set(kGuardSwitchActions[i], on);
    if (kGuardSwitchActions[i] == Action::BlockUrls)
      view_.SetToolbarButtonDown(ToolbarButton::BlockUrls, on);
  }
}

}  // namespace tallyra::core
