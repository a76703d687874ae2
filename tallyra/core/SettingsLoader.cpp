#include "tallyra/core/SettingsLoader.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "tallyra/core/SettingsKeys.h"
#include "tallyra/core/StoredOptions.h"

namespace tallyra::core {
namespace {

// Periods below one would divide by zero or spin; they read as the default.
int Period(int value, int fallback) { return value < 1 ? fallback : value; }

// The most hours whose seconds fit the month's 32-bit counters.
constexpr int kMostHours = std::numeric_limits<std::int32_t>::max() / 3600;

// A number outside [lowest, highest] takes its default, said in the event log.
int InRange(int value, EventLog& log, std::string_view key, int fallback, int lowest, int highest) {
  if (value >= lowest && value <= highest) return value;
  log.Add("Tallyra.ini中的" + std::string(key) + "=" + std::to_string(value) +
          "超出范围，改用默认值" + std::to_string(fallback));
  return fallback;
}

detector::DetectionMode DetectionModeOf(int mode) {
  if (mode == 0) return detector::DetectionMode::Lan;
  if (mode == 1) return detector::DetectionMode::Dialup;
  return detector::DetectionMode::NameLookup;
}

}  // namespace

SettingsLoader::SettingsLoader(SettingsStore& store, DetectorPort& detector,
                               SettingsLoaderViews views, SettingsTargets targets)
    : store_(store), detector_(detector), views_(views), targets_(targets) {}

void SettingsLoader::LoadAtStart() { Load(true); }

void SettingsLoader::Reload() { Load(false); }

void SettingsLoader::Load(bool starting) {
  ProgramSettings& settings = targets_.settings;
  BillingMonth& month = targets_.month;
  SessionMeter& session = targets_.session;
  IniFile file = store_.Open();
  // No session can have begun before the window finished its creation.
  const bool online = !starting && session.IsOpen();
  // Left by saves that were cut off; the next one writes its own.
  if (starting) file.RemoveLeftoverTemporaryFiles();
  const StoredOptions stored = ReadStoredOptions(file);

  if (starting) {
    settings.startupProgram = stored.startupProc;
    if (stored.autoStartup) store_.RunStartupProgram(settings.startupProgram);
  }

  views_.meter.SetTickEnabled(stored.enabledTimer);

  const auto loadHideIcon = [&] {
    settings.hideIcon = stored.hideProc;
    targets_.commands.SetHideIconWhenMinimized(settings.hideIcon);
    targets_.checks.Set(Action::HideTrayIcon, settings.hideIcon);
  };
  loadHideIcon();

  settings.mode = stored.mode;
  detector_.SetMode(DetectionModeOf(settings.mode));
  views_.commands.SetActionEnabled(Action::HangUp, settings.mode == 1);

  const std::string& skin = stored.skinPath;
  if (skin.empty())
    views_.skin.ApplySkin(SkinKind::None, "");
  else if (skin == ini::kBuiltInSkin)
    views_.skin.ApplySkin(SkinKind::BuiltIn, "");
  else
    views_.skin.ApplySkin(SkinKind::File, skin);

  SelectTimeServer(stored.servId);

  session.SetSaveInterval(Period(stored.interval, ini::kDefaultInterval));
  detector_.SetSamplingPeriod(Period(stored.speed, ini::kDefaultSpeed));

  month.SetAllowance(InRange(stored.timeLimit, targets_.log, ini::kTimeLimit,
                             ini::kDefaultTimeLimit, 0, kMostHours) *
                     3600);
  month.SetBillingDay(stored.isp);
  month.LoadMonthEnd(file);

  loadHideIcon();
  settings.autoSyncTime = stored.autoSyncTime;
  views_.tray.SetTrayIconVisible(!settings.hideIcon);

  settings.popupsSuppressed = stored.disPopup;
  targets_.checks.Set(Action::SilencePopups, settings.popupsSuppressed);
  targets_.notifications.SetHoverReports(!settings.popupsSuppressed);

  // A negative count would make the trimming of the lists index before their start.
  settings.maxEvent = std::max(0, stored.maxEvent);
  targets_.log.SetMaxLines(settings.maxEvent);
  settings.maxUrl = std::max(0, stored.maxUrl);

  settings.blockedAds = stored.blockedAds;
  settings.blockedUrls = stored.blockedUrls;
  targets_.labels.Set(Label::BlockedAds, std::to_string(settings.blockedAds));
  targets_.labels.Set(Label::BlockedUrls, std::to_string(settings.blockedUrls));

  // While online the stored totals already hold the saved part of the running
  // session, so the figures in memory stay.
  if (!online) month.LoadTotals(file);

  const bool rolledOver =
      starting ? session.CheckMonthRolloverAtStart() : session.CheckMonthRollover();
  if (!rolledOver && !online) month.TakeTotalsAsBase();

  views_.meter.SetProgressRange(0, month.AllowanceSeconds());
  views_.meter.SetProgressPosition(month.BaseSeconds());

  month.SetWarningLead(InRange(stored.hintTime, targets_.log, ini::kHintTime, ini::kDefaultHintTime,
                               0, std::numeric_limits<int>::max()));

  LoadGuardSwitches();
}

void SettingsLoader::SelectTimeServer(int line) {
  std::string& server = targets_.settings.timeServer;
  if (auto read = store_.ReadTimeServer(line)) server = std::move(*read);
  if (server.empty()) server = std::string(ini::kDefaultTimeServer);
}

void SettingsLoader::LoadGuardSwitches() {
  const auto switches = store_.ReadGuardSwitches();
  if (!switches) return;
  for (std::size_t i = 0; i < switches->size(); ++i)
    ShowGuardSwitch(targets_.checks, views_.commands, kGuardSwitchActions[i], (*switches)[i]);
}

}  // namespace tallyra::core
