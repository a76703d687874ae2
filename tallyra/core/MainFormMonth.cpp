#include "common/BillingMonth.h"
#include "common/Names.h"
#include "tallyra/core/MainForm.h"
#include "tallyra/core/SettingsKeys.h"
#include "tallyra/core/StoredDate.h"

namespace tallyra::core {
namespace {

constexpr std::string_view kBadBillingDay =
    "结帐日期设置错误！\r\n请咨询当地电信部门("
    "默认的21号表示该ISP计费系统每月21日零点开始新一轮计时)";
constexpr std::string_view kConfirmTimeZero = "确定复位当前计时器？点击确定将把此次计时清零";
constexpr std::string_view kMonthEndNotSaved = "本月结帐日期未能保存到Tallyra.ini";

std::int32_t RoundUp(std::int32_t seconds) {
  const std::int32_t rest = seconds % 60;
  if (rest > 0) return seconds + (60 - rest);
  return seconds - rest;  // negative: toward zero is up
}

}  // namespace

LocalDateTime MainForm::ComputeMonthEnd() {
  const LocalDateTime today = ports_.clock.Now().Date();
  int billingDay = meter_.billingDay;
  // A billing day of 29 to 31 in a shorter month bills from that month's last
  // day, as the viewer's month view does; only a day no month has is refused.
  if (billingDay < 1 || billingDay > 31) {
    view_.ShowMessage(MessageType::Warning, MessageButtons::Ok, kBadBillingDay);
    billingDay = ini::kDefaultIsp;
  }
  const auto month = BillingMonthOf(today, billingDay);
  return month ? month->end : today;  // no month ends after the calendar's last
}

void MainForm::StoreMonthEnd() {
  meter_.monthEnd = ComputeMonthEnd();
  IniFile file = store_.Open();
  if (!WriteMonthEnd(file, meter_.monthEnd)) eventLog_.Add(kMonthEndNotSaved);
}

LocalDateTime MainForm::ReadMonthEnd(const IniFile& file, LocalDateTime fallback) const {
  auto stored = ParseStoredDate(file.ReadString(ini::kOptions, ini::kMonth, ""),
                                ports_.regional.ShortDatePattern());
  // The program never stores an end more than a month ahead; one far in the
  // future would keep the month open for ever.
  const LocalDateTime latest = ports_.clock.Now().Date().AddMonths(2);
  if (!stored || *stored > latest) return fallback;
  return *stored;
}

bool MainForm::WriteMonthEnd(IniFile& file, LocalDateTime monthEnd) const {
  return file.WriteString(ini::kOptions, ini::kMonth,
                          FormatStoredDate(monthEnd, ports_.regional.ShortDatePattern()));
}

bool MainForm::CheckMonthRollover() {
  const LocalDateTime now = ports_.clock.Now();
  if (now < meter_.monthEnd) return false;
  const std::uint32_t tick = ports_.clock.TickCount();
  if (!starting_ && session_.open && meter_.sessionStartTime < meter_.monthEnd) RecordSession();
  meter_.sessionStartTick = tick;
  meter_.sessionStartTime = now;
  ArchiveMonth();
  StoreMonthEnd();
  meter_.monthBaseSeconds = 0;
  meter_.sessionSeconds = 0;
  meter_.monthSeconds = 0;
  meter_.monthBytesIn = 0;
  meter_.monthBytesOut = 0;
  // A new month has its own allowance, so its alerts are due again.
  meter_.alertState = 0;
  labels_.Set(Label::MonthTime, "00:00:00");
  history_.Load();
  return true;
}

void MainForm::RoundUpToMinute() {
  meter_.sessionSeconds = RoundUp(meter_.sessionSeconds);
  meter_.monthSeconds = RoundUp(meter_.monthSeconds);
  meter_.monthBaseSeconds = RoundUp(meter_.monthBaseSeconds);
}

void MainForm::RestartSessionCount() {
  if (view_.ShowMessage(MessageType::Confirmation, MessageButtons::OkCancel, kConfirmTimeZero) ==
      MessageResult::Ok)
    meter_.sessionStartTick = ports_.clock.TickCount();
}

}  // namespace tallyra::core

namespace tallyra::core {

void MainForm::ArchiveMonth() {
  history_.Archive(meter_.monthEnd, meter_.monthSeconds, meter_.monthBytesIn, meter_.monthBytesOut);
}

}  // namespace tallyra::core
