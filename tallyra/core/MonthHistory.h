#pragma once
// The History section of Tallyra.ini: one line per closed billing month,
// and the list of them on the History page.

#include <cstdint>

#include "common/LocalDateTime.h"
#include "tallyra/core/FaultNotices.h"
#include "tallyra/core/HistoryView.h"
#include "tallyra/core/SettingsStore.h"

namespace tallyra::core {

class MonthHistory {
 public:
  MonthHistory(const SettingsStore& settings, HistoryView& view, FaultNotices& faults);

  // Stores the closed month's line; a failed save is logged.
  void Archive(LocalDateTime monthEnd, std::int64_t seconds, std::int64_t bytesIn,
               std::int64_t bytesOut);
  // Shows every stored month in the list.
  void Load();

 private:
  const SettingsStore& settings_;
  HistoryView& view_;
  FaultNotices& faults_;
};

}  // namespace tallyra::core
