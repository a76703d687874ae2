/*
 * Writes one month's totals to the history section of the settings file, keyed by the month end,
 * and reads every entry back into rows for the view.
 */
#include "tallyra/core/History.h"
#include "tallyra/core/MainForm.h"
#include "tallyra/core/SettingsKeys.h"

namespace tallyra::core {
namespace {

constexpr std::string_view kHistoryNotSaved = "的历史记录未能保存到Tallyra.ini";

}  // namespace

void MainForm::ArchiveMonth() {
  IniFile file = OpenSettingsFile();
  const std::string key = HistoryKey(meter_.monthEnd);
  if (!file.WriteString(
          ini::kHistory, key,
          HistoryValue(meter_.monthSeconds, meter_.monthBytesIn, meter_.monthBytesOut)))
    AddEventLine(key + std::string(kHistoryNotSaved));
}

void MainForm::LoadHistory() {
  std::vector<HistoryRow> rows;
  for (const auto& [key, value] : OpenSettingsFile().ReadSectionValues(ini::kHistory)) {
    // Entries that HistoryRowOf rejects are skipped, so a damaged entry drops only its own row.
    if (auto row = HistoryRowOf(key, value)) rows.push_back(std::move(*row));
  }
  view_.SetHistory(rows);
}

}  // namespace tallyra::core
