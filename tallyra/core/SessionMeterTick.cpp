// The one-second metering tick, its allowance alerts, the status pop-up's
// text and the saves of the month totals.
#include "tallyra/core/Formatters.h"
#include "tallyra/core/MonthTimeLabels.h"
#include "tallyra/core/SessionMeter.h"
#include "tallyra/core/SettingsKeys.h"
#include "tallyra/core/UsageAlerts.h"

namespace tallyra::core {
namespace {

constexpr std::string_view kTotalsNotSaved = "本月累计未能保存到Tallyra.ini";

}  // namespace

void SessionMeter::OnMeterTick() {
  if (stopped_ || !open_) return;
  BillingMonth& month = parts_.month;
  LabelBoard& labels = parts_.labels;
  // One reading serves the totals, the speed and the next tick's snapshot.
  const ByteCounts totals = ReadTotals();
  // The icon turns while data moves: under Wine every change of the image
  // copies its bitmaps to the notification area, a cost not worth paying
  // for an idle line.
  const bool moved = totals != running_.LastReading();
  const ByteCounts speed = running_.TakeReading(totals);
  if (CheckMonthRollover()) {
    // The new month starts from zero; this session's traffic so far joins
    // it from the next tick on.
    monthTraffic_ = {month.BytesIn(), month.BytesOut()};
  } else {
    month.CountRunningSession(running_.Count(ports_.clock.TickCount()));

    const AlertStep alert = month.NextAlert();
    if (!alert.alertText.empty()) parts_.notifications.ShowAlert(kAlertTitle, alert.alertText);
    if (!alert.logLine.empty()) parts_.log.Add(alert.logLine);

    const ByteCounts session = running_.TrafficSinceConnect(totals);
    monthTraffic_ = {month.BytesIn() + static_cast<std::int64_t>(session.in),
                     month.BytesOut() + static_cast<std::int64_t>(session.out)};

    labels.Set(Label::OnlineTime, running_.ShowTime());
    ShowMonthTime(labels, month, MonthTimeForm::Clock);
    ShowRemainingTime(labels, month, MonthTimeForm::Clock);
    labels.Set(Label::MonthBytesIn, FormatBytes(static_cast<double>(monthTraffic_.in)));
    labels.Set(Label::MonthBytesOut, FormatBytes(static_cast<double>(monthTraffic_.out)));
    labels.Set(Label::OutSpeed, FormatBytes(static_cast<double>(speed.out)));
    labels.Set(Label::InSpeed, FormatBytes(static_cast<double>(speed.in)));
    views_.meter.SetProgressPosition(month.Seconds());
  }

  if (saveInterval_ < 1 || running_.Seconds() % saveInterval_ == 0) SaveRunningTotals();
  if (parts_.notifications.StatusShown()) RefreshStatusPopup();
  ShowTrayImage(moved ? TrayImage::Busy : TrayImage::Online);
}

void SessionMeter::ShowTrayImage(TrayImage image) {
  if (image == trayImage_) return;
  trayImage_ = image;
  views_.session.ShowTrayImage(image);
}

void SessionMeter::RefreshStatusPopup() {
  const LabelBoard& labels = parts_.labels;
  const BillingMonth& month = parts_.month;
  std::string text = "在线时长: " + running_.TimeShown() + "\r\n";
  text += "本月合计: " + labels.Text(Label::MonthTime) + "\r\n";
  if (month.AllowanceSeconds() < month.Seconds())
    text +=
        "本月超时: " + FormatDuration(std::int64_t{month.Seconds()} - month.AllowanceSeconds()) +
        "\r\n";
  else
    text += "剩余时长: " + labels.Text(Label::RemainingTime) + "\r\n";
  text += "\r\n";
  const ByteCounts traffic = CurrentSessionTraffic();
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
           set(doc, ini::kTotalIn, monthTraffic_.in) && set(doc, ini::kTotalOut, monthTraffic_.out);
  });
  // A save that keeps failing is logged once, not every period.
  if (saved || !totalsUnsaved_) NoteTotalsSaved(saved);
}

void SessionMeter::NoteTotalsSaved(bool saved) {
  totalsUnsaved_ = !saved;
  if (!saved) parts_.faults.Report(Fault::SettingsNotSaved, kTotalsNotSaved);
}

}  // namespace tallyra::core
