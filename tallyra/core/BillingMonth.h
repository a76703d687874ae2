#pragma once
// The running billing month: its end, its allowance and alerts, and the
// time and traffic counted in it. The month's time is the base (every
// closed session) plus the running session's seconds.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/IniFile.h"
#include "common/LocalDateTime.h"
#include "common/platform/Clock.h"
#include "tallyra/core/EventLog.h"
#include "tallyra/core/FaultNotices.h"
#include "tallyra/core/LabelBoard.h"
#include "tallyra/core/MonthHistory.h"
#include "tallyra/core/SettingsStore.h"
#include "tallyra/core/UsageAlerts.h"
#include "tallyra/core/WarningView.h"

namespace tallyra::core {

// Rounds a count of seconds up to whole minutes; a negative count rounds
// toward zero.
std::int32_t RoundUpToMinute(std::int32_t seconds);

struct BillingMonthPorts {
  Clock& clock;
  const RegionalSettings& regional;
  const SettingsStore& settings;
};

class BillingMonth {
 public:
  BillingMonth(BillingMonthPorts ports, WarningView& warnings, LabelBoard& labels,
               MonthHistory& history, EventLog& log, FaultNotices& faults);

  // --- settings
  // ISP: the day of the month at whose midnight a billing month starts.
  void SetBillingDay(int day) { billingDay_ = day; }
  void SetAllowance(std::int32_t seconds) { allowanceSeconds_ = seconds; }
  // HintTime: how long before the allowance runs out the warning comes.
  void SetWarningLead(std::int32_t seconds) { warnSeconds_ = seconds; }
  // The stored month end; without one, or with one that cannot be read, the
  // computed end is stored (and a replaced one logged).
  void LoadMonthEnd(const IniFile& file);
  // The stored time and traffic totals of the month so far.
  void LoadTotals(const IniFile& file);

  // --- the month's end
  // The next billing day's midnight after today; an impossible billing day
  // is reported and the default day used.
  LocalDateTime ComputeMonthEnd();
  // Computes the month end and stores it in Tallyra.ini.
  void StoreMonthEnd();
  bool IsOver(LocalDateTime now) const { return now >= monthEnd_; }
  // Archives the closed month, stores the next end and counts from zero.
  void StartNextMonth();

  // --- counting
  // No session runs: the month's time is its base.
  void TakeTotalsAsBase() { baseSeconds_ = seconds_; }
  // The used time entered by hand while no session runs.
  void SetUsedSeconds(std::int32_t seconds) { baseSeconds_ = seconds_ = seconds; }
  // The running session has lasted `sessionSeconds`.
  void CountRunningSession(std::int32_t sessionSeconds) {
    seconds_ = baseSeconds_ + sessionSeconds;
  }
  // A closed session joins the base.
  void CloseSession(std::int32_t sessionSeconds) {
    baseSeconds_ += sessionSeconds;
    seconds_ = baseSeconds_;
  }
  void AddTraffic(std::uint64_t bytesIn, std::uint64_t bytesOut);
  // The month's time and its base, rounded up to whole minutes.
  void RoundUpToMinute();
  // The allowance alert due at the current count, given once per month.
  AlertStep NextAlert();

  // --- figures
  int BillingDay() const { return billingDay_; }
  std::int32_t AllowanceSeconds() const { return allowanceSeconds_; }
  std::int32_t WarningLead() const { return warnSeconds_; }
  LocalDateTime MonthEnd() const { return monthEnd_; }
  std::int32_t BaseSeconds() const { return baseSeconds_; }
  std::int32_t Seconds() const { return seconds_; }
  std::int64_t BytesIn() const { return bytesIn_; }
  std::int64_t BytesOut() const { return bytesOut_; }
  int AlertState() const { return alertState_; }

 private:
  std::optional<LocalDateTime> ReadMonthEnd(std::string_view stored) const;
  // True when written; a failure is told.
  [[nodiscard]] bool WriteMonthEnd(const std::string& text);

  BillingMonthPorts ports_;
  WarningView& warnings_;
  LabelBoard& labels_;
  MonthHistory& history_;
  EventLog& log_;
  FaultNotices& faults_;

  int billingDay_ = 21;
  std::int32_t allowanceSeconds_ = 50 * 3600;
  std::int32_t warnSeconds_ = 300;
  LocalDateTime monthEnd_;  // always at 00:00
  std::int32_t baseSeconds_ = 0;
  std::int32_t seconds_ = 0;
  std::int64_t bytesIn_ = 0;
  std::int64_t bytesOut_ = 0;
  int alertState_ = 0;  // 0 none, 1 warned, 2 overtime announced
};

}  // namespace tallyra::core
