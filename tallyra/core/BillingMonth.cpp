#include "tallyra/core/BillingMonth.h"

#include <algorithm>

#include "common/BillingMonth.h"
#include "tallyra/core/MonthTimeLabels.h"
#include "tallyra/core/SettingsKeys.h"
#include "tallyra/core/StoredDate.h"

namespace tallyra::core {
namespace {

constexpr std::string_view kBadBillingDay =
    "结帐日期设置错误！\r\n请咨询当地电信部门("
    "默认的21号表示该ISP计费系统每月21日零点开始新一轮计时)";
constexpr std::string_view kMonthEndNotSaved = "本月结帐日期未能保存到Tallyra.ini";

// A month byte total only grows from zero; anything else in the file is
// unreadable and counts from zero again.
std::int64_t ReadByteTotal(const IniFile& file, std::string_view key) {
  return std::max<std::int64_t>(0, file.ReadInt64(ini::kOptions, key, 0));
}

}  // namespace

std::int32_t RoundUpToMinute(std::int32_t seconds) {
  const std::int32_t rest = seconds % 60;
  if (rest > 0) return seconds + (60 - rest);
  return seconds - rest;  // negative: toward zero is up
}

BillingMonth::BillingMonth(BillingMonthPorts ports, WarningView& warnings, LabelBoard& labels,
                           MonthHistory& history, EventLog& log, FaultNotices& faults)
    : ports_(ports),
      warnings_(warnings),
      labels_(labels),
      history_(history),
      log_(log),
      faults_(faults) {}

void BillingMonth::LoadMonthEnd(const IniFile& file) {
  const std::string stored = file.ReadString(ini::kOptions, ini::kMonth, "");
  if (stored.empty()) {
    StoreMonthEnd();
    return;
  }
  // Computed at every load, also when the stored end is used.
  const LocalDateTime computed = ComputeMonthEnd();
  if (const auto end = ReadMonthEnd(stored)) {
    monthEnd_ = *end;
    return;
  }
  monthEnd_ = computed;
  const std::string text = FormatStoredDate(monthEnd_, ports_.regional.ShortDatePattern());
  if (WriteMonthEnd(text)) log_.Add("Tallyra.ini中的Month=" + stored + "无法识别，已改为" + text);
}

void BillingMonth::LoadTotals(const IniFile& file) {
  bytesIn_ = ReadByteTotal(file, ini::kTotalIn);
  bytesOut_ = ReadByteTotal(file, ini::kTotalOut);
  seconds_ = file.ReadInteger(ini::kOptions, ini::kAllTime, 0);
}

LocalDateTime BillingMonth::ComputeMonthEnd() {
  const LocalDateTime today = ports_.clock.Now().Date();
  int billingDay = billingDay_;
  // A billing day of 29 to 31 in a shorter month bills from that month's last
  // day, as the viewer's month view does; only a day no month has is refused.
  if (billingDay < 1 || billingDay > 31) {
    warnings_.ShowWarningLater(kBadBillingDay);
    billingDay = ini::kDefaultIsp;
  }
  const auto month = BillingMonthOf(today, billingDay);
  return month ? month->end : today;  // no month ends after the calendar's last
}

void BillingMonth::StoreMonthEnd() {
  monthEnd_ = ComputeMonthEnd();
  // A failure is told by WriteMonthEnd.
  static_cast<void>(WriteMonthEnd(FormatStoredDate(monthEnd_, ports_.regional.ShortDatePattern())));
}

bool BillingMonth::WriteMonthEnd(const std::string& text) {
  IniFile file = ports_.settings.Open();
  if (file.WriteString(ini::kOptions, ini::kMonth, text)) return true;
  faults_.Report(Fault::SettingsNotSaved, kMonthEndNotSaved);
  return false;
}

std::optional<LocalDateTime> BillingMonth::ReadMonthEnd(std::string_view stored) const {
  auto end = ParseStoredDate(stored, ports_.regional.ShortDatePattern());
  // The program never stores an end more than a month ahead; one far in the
  // future would keep the month open for ever.
  const LocalDateTime latest = ports_.clock.Now().Date().AddMonths(2);
  if (!end || *end > latest) return std::nullopt;
  return end;
}

void BillingMonth::StartNextMonth() {
  history_.Archive(monthEnd_, seconds_, bytesIn_, bytesOut_);
  StoreMonthEnd();
  baseSeconds_ = 0;
  seconds_ = 0;
  bytesIn_ = 0;
  bytesOut_ = 0;
  // A new month has its own allowance, so its alerts are due again.
  alertState_ = 0;
  ShowMonthTime(labels_, *this, MonthTimeForm::Clock);
  history_.Load();
}

void BillingMonth::AddTraffic(std::uint64_t bytesIn, std::uint64_t bytesOut) {
  bytesIn_ += static_cast<std::int64_t>(bytesIn);
  bytesOut_ += static_cast<std::int64_t>(bytesOut);
}

void BillingMonth::RoundUpToMinute() {
  seconds_ = core::RoundUpToMinute(seconds_);
  baseSeconds_ = core::RoundUpToMinute(baseSeconds_);
}

AlertStep BillingMonth::NextAlert() {
  AlertStep step = core::NextAlert(alertState_, allowanceSeconds_, seconds_, warnSeconds_);
  alertState_ = step.alertState;
  return step;
}

}  // namespace tallyra::core
