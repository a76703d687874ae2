// The one-second metering tick, its allowance alerts, the status pop-up's
// text and the saves of the month totals.
#include "tallyra/core/Formatters.h"
#include "tallyra/core/SessionMeter.h"
#include "tallyra/core/SettingsKeys.h"
#include "tallyra/core/TrafficSince.h"
#include "tallyra/core/UsageAlerts.h"

namespace tallyra::core {
namespace {

constexpr std::string_view kTotalsNotSaved = "本月累计未能保存到Tallyra.ini";

double Speed(std::uint64_t now, std::int64_t before) {
  return static_cast<double>(TrafficSince(now, static_cast<std::uint64_t>(before)));
}

std::int64_t ChangeSince(std::uint64_t now, std::uint64_t base) {
  return static_cast<std::int64_t>(TrafficSince(now, base));
}

}  // namespace

void SessionMeter::OnMeterTick() {
  if (stopped_ || !state_.open) return;
  BillingMonth& month = parts_.month;
  LabelBoard& labels = parts_.labels;
  // One reading serves the totals, the speed and the next tick's snapshot.
  const detector::TrafficTotals traffic = ports_.detector.Traffic();
  if (CheckMonthRollover()) {
    // The new month starts from zero; this session's traffic so far joins
    // it from the next tick on.
    state_.runningBytesIn = month.BytesIn();
    state_.runningBytesOut = month.BytesOut();
  } else {
    const std::uint32_t elapsed = ports_.clock.TickCount() - state_.startTick;
    state_.seconds = static_cast<std::int32_t>(elapsed / 1000);
    month.CountRunningSession(state_.seconds);

    const AlertStep alert = month.NextAlert();
    if (!alert.alertText.empty()) parts_.notifications.ShowAlert(kAlertTitle, alert.alertText);
    if (!alert.logLine.empty()) parts_.log.Add(alert.logLine);

    state_.runningBytesIn =
        month.BytesIn() + ChangeSince(traffic.bytesInTotal, state_.connectBytesIn);
    state_.runningBytesOut =
        month.BytesOut() + ChangeSince(traffic.bytesOutTotal, state_.connectBytesOut);

    labels.Set(Label::OnlineTime, SecondToTime(state_.seconds));
    labels.Set(Label::MonthTime, SecondToTime(month.Seconds()));
    labels.Set(Label::RemainingTime,
               SecondToTime(std::int64_t{month.AllowanceSeconds()} - month.Seconds()));
    labels.Set(Label::MonthBytesIn, FormatBytes(static_cast<double>(state_.runningBytesIn)));
    labels.Set(Label::MonthBytesOut, FormatBytes(static_cast<double>(state_.runningBytesOut)));
    labels.Set(Label::OutSpeed, FormatBytes(Speed(traffic.bytesOutTotal, state_.lastBytesOut)));
    labels.Set(Label::InSpeed, FormatBytes(Speed(traffic.bytesInTotal, state_.lastBytesIn)));
    views_.meter.SetProgressPosition(month.Seconds());
  }

  if (saveInterval_ < 1 || state_.seconds % saveInterval_ == 0) SaveRunningTotals();
  if (parts_.notifications.StatusShown()) RefreshStatusPopup();

  // The icon turns while data moves: under Wine every change of the image
  // copies its bitmaps to the notification area, a cost not worth paying
  // for an idle line.
  const bool moved = static_cast<std::int64_t>(traffic.bytesInTotal) != state_.lastBytesIn ||
                     static_cast<std::int64_t>(traffic.bytesOutTotal) != state_.lastBytesOut;
  ShowTrayImage(moved ? TrayImage::Busy : TrayImage::Online);

  state_.lastBytesIn = static_cast<std::int64_t>(traffic.bytesInTotal);
  state_.lastBytesOut = static_cast<std::int64_t>(traffic.bytesOutTotal);
}

void SessionMeter::ShowTrayImage(TrayImage image) {
  if (image == state_.trayImage) return;
  state_.trayImage = image;
  views_.session.ShowTrayImage(image);
}

void SessionMeter::RefreshStatusPopup() {
  const LabelBoard& labels = parts_.labels;
  const BillingMonth& month = parts_.month;
  std::string text = "在线时长: " + labels.Text(Label::OnlineTime) + "\r\n";
  text += "本月合计: " + labels.Text(Label::MonthTime) + "\r\n";
  if (month.AllowanceSeconds() < month.Seconds())
    text +=
        "本月超时: " + FormatDuration(std::int64_t{month.Seconds()} - month.AllowanceSeconds()) +
        "\r\n";
  else
    text += "剩余时长: " + labels.Text(Label::RemainingTime) + "\r\n";
  text += "\r\n";
  const SessionTraffic traffic = CurrentSessionTraffic();
  text += "当前发送: " + FormatBytes(static_cast<double>(traffic.out)) + "\r\n";
  text += "当前接收: " + FormatBytes(static_cast<double>(traffic.in)) + "\r\n";
  text += "\r\n";
  text += "发送速度: " + labels.Text(Label::OutSpeed) + "\r\n";
  text += "接收速度: " + labels.Text(Label::InSpeed) + "\r\n";
  parts_.notifications.SetStatusText(text);
}

void SessionMeter::KeepSettingsFileOpen() { settingsFile_.emplace(ports_.settings.Open()); }

void SessionMeter::ReleaseSettingsFile() { settingsFile_.reset(); }

void SessionMeter::SaveTotals() {
  IniFile file = ports_.settings.Open();
  const BillingMonth& month = parts_.month;
  const ProgramSettings& settings = parts_.settings;
  const auto set = [&file](IniDocument& doc, std::string_view section, std::string_view key,
                           std::int64_t value) {
    return doc.Set(file.Encode(doc, section), file.Encode(doc, key), std::to_string(value));
  };
  NoteTotalsSaved(file.Update([&](IniDocument& doc) {
    return set(doc, ini::kOptions, ini::kAllTime, month.Seconds()) &&
           set(doc, ini::kOptions, ini::kTotalIn, month.BytesIn()) &&
           set(doc, ini::kOptions, ini::kTotalOut, month.BytesOut()) &&
           set(doc, ini::kBlock, ini::kAd, settings.blockedAds) &&
           set(doc, ini::kBlock, ini::kUrl, settings.blockedUrls);
  }));
}

void SessionMeter::SaveRunningTotals() {
  if (!settingsFile_) return;
  IniFile& file = *settingsFile_;
  const auto set = [&file](IniDocument& doc, std::string_view key, std::int64_t value) {
    return doc.Set(file.Encode(doc, ini::kOptions), file.Encode(doc, key), std::to_string(value));
  };
  // One replacement of the file, so a crash leaves the old or the new three.
  const bool saved = file.Update([&](IniDocument& doc) {
    return set(doc, ini::kAllTime, parts_.month.Seconds()) &&
           set(doc, ini::kTotalIn, state_.runningBytesIn) &&
           set(doc, ini::kTotalOut, state_.runningBytesOut);
  });
  // A save that keeps failing is logged once, not every period.
  if (saved || !totalsUnsaved_) NoteTotalsSaved(saved);
}

void SessionMeter::NoteTotalsSaved(bool saved) {
  totalsUnsaved_ = !saved;
  if (!saved) parts_.faults.Report(Fault::SettingsNotSaved, kTotalsNotSaved);
}

}  // namespace tallyra::core
