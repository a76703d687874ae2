// The one-second metering tick and its allowance alerts.
#include "tallyra/core/Formatters.h"
#include "tallyra/core/MainForm.h"
#include "tallyra/core/SettingsKeys.h"
#include "tallyra/core/TrafficSince.h"
#include "tallyra/core/UsageAlerts.h"

namespace tallyra::core {
namespace {

double Speed(std::uint64_t now, std::int64_t before) {
  return static_cast<double>(TrafficSince(now, static_cast<std::uint64_t>(before)));
}

std::int64_t ChangeSince(std::uint64_t now, std::uint64_t base) {
  return static_cast<std::int64_t>(TrafficSince(now, base));
}

}  // namespace

void MainForm::OnMeterTick() {
  if (stopping_ || !session_.open) return;
  // One reading serves the totals, the speed and the next tick's snapshot.
  const detector::TrafficTotals traffic = ports_.detector.Traffic();
  if (CheckMonthRollover()) {
    // The new month starts from zero; this session's traffic so far joins
    // it from the next tick on.
    meter_.runningBytesIn = month_.BytesIn();
    meter_.runningBytesOut = month_.BytesOut();
  } else {
    const std::uint32_t elapsed = ports_.clock.TickCount() - meter_.sessionStartTick;
    meter_.sessionSeconds = static_cast<std::int32_t>(elapsed / 1000);
    month_.CountRunningSession(meter_.sessionSeconds);

    const AlertStep alert = month_.NextAlert();
    if (!alert.alertText.empty()) notifications_.ShowAlert(kAlertTitle, alert.alertText);
    if (!alert.logLine.empty()) eventLog_.Add(alert.logLine);

    meter_.runningBytesIn =
        month_.BytesIn() + ChangeSince(traffic.bytesInTotal, session_.connectBytesIn);
    meter_.runningBytesOut =
        month_.BytesOut() + ChangeSince(traffic.bytesOutTotal, session_.connectBytesOut);

    labels_.Set(Label::OnlineTime, SecondToTime(meter_.sessionSeconds));
    labels_.Set(Label::MonthTime, SecondToTime(month_.Seconds()));
    labels_.Set(Label::RemainingTime,
                SecondToTime(std::int64_t{month_.AllowanceSeconds()} - month_.Seconds()));
    labels_.Set(Label::MonthBytesIn, FormatBytes(static_cast<double>(meter_.runningBytesIn)));
    labels_.Set(Label::MonthBytesOut, FormatBytes(static_cast<double>(meter_.runningBytesOut)));
    labels_.Set(Label::OutSpeed, FormatBytes(Speed(traffic.bytesOutTotal, meter_.lastBytesOut)));
    labels_.Set(Label::InSpeed, FormatBytes(Speed(traffic.bytesInTotal, meter_.lastBytesIn)));
    view_.SetProgressPosition(month_.Seconds());
  }

  if (meter_.saveInterval < 1 || meter_.sessionSeconds % meter_.saveInterval == 0)
    SaveRunningTotals();
  if (notifications_.StatusShown()) RefreshStatusPopup();

  meter_.lastBytesIn = static_cast<std::int64_t>(traffic.bytesInTotal);
  meter_.lastBytesOut = static_cast<std::int64_t>(traffic.bytesOutTotal);
}

void MainForm::SaveRunningTotals() {
  if (!settingsFile_) return;
  IniFile& file = *settingsFile_;
  const auto set = [&file](IniDocument& doc, std::string_view key, std::int64_t value) {
    return doc.Set(file.ToAnsi(ini::kOptions), file.ToAnsi(key), std::to_string(value));
  };
  // One replacement of the file, so a crash leaves the old or the new three.
  const bool saved = file.Update([&](IniDocument& doc) {
    return set(doc, ini::kAllTime, month_.Seconds()) &&
           set(doc, ini::kTotalIn, meter_.runningBytesIn) &&
           set(doc, ini::kTotalOut, meter_.runningBytesOut);
  });
  // A save that keeps failing is logged once, not every period.
  if (saved || !totalsUnsaved_) NoteTotalsSaved(saved);
}

}  // namespace tallyra::core
