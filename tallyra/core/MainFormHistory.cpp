#include "tallyra/core/History.h"
#include "tallyra/core/MainForm.h"
#include "tallyra/core/SettingsKeys.h"

namespace tallyra::core {

void MainForm::ArchiveMonth() {
  IniFile file = OpenSettingsFile();
  file.WriteString(ini::kHistory, HistoryKey(meter_.monthEnd),
                   HistoryValue(meter_.monthSeconds, meter_.monthBytesIn, meter_.monthBytesOut));
}

void MainForm::LoadHistory() {
  std::vector<HistoryRow> rows;
  for (const auto& [key, value] : OpenSettingsFile().ReadSectionValues(ini::kHistory)) {
    if (auto row = HistoryRowOf(key, value)) rows.push_back(std::move(*row));
  }
  view_.SetHistory(rows);
}

}  // namespace tallyra::core
