/*
 * Writes one line per closed month into the history section, and reads all of them back for the
 * history view.
 */
#include "tallyra/core/MonthHistory.h"

#include "tallyra/core/History.h"
#include "tallyra/core/SettingsKeys.h"

namespace tallyra::core {
namespace {

constexpr std::string_view kHistoryNotSaved = "的历史记录未能保存到Tallyra.ini";

}  // namespace

MonthHistory::MonthHistory(const SettingsStore& settings, HistoryView& view, FaultNotices& faults)
    : settings_(settings), view_(view), faults_(faults) {}

void MonthHistory::Archive(LocalDateTime monthEnd, std::int64_t seconds, std::int64_t bytesIn,
                           std::int64_t bytesOut) {
  IniFile file = settings_.Open();
  const std::string key = HistoryKey(monthEnd);
  // On a failed write, the fault text is the month's key followed by a fixed notice, so the user
  // sees which month was not saved.
  if (!file.WriteString(ini::kHistory, key, HistoryValue(seconds, bytesIn, bytesOut)))
    faults_.Report(Fault::SettingsNotSaved, key + std::string(kHistoryNotSaved));
}

void MonthHistory::Load() {
  std::vector<HistoryRow> rows;
  for (const auto& [key, value] : settings_.Open().ReadSectionValues(ini::kHistory)) {
    // Pairs that HistoryRowOf cannot read are skipped without a report.
    if (auto row = HistoryRowOf(key, value)) rows.push_back(std::move(*row));
  }
  view_.SetHistory(rows);
}

}  // namespace tallyra::core
