/*
 * Reads and writes the chart pane's shown flag and measure in one INI section, and reads the time
 * and traffic allowance from [Options]. Saving is a single Update of the INI document and writes
 * nothing once the file has gone.
 */
#include "ledgerly/ChartSettings.h"

#include <string>

namespace tallyra::ledgerly {
namespace {

constexpr std::string_view kSection = "ChartOptions";

// Reads from [Options], not the chart section. Zero, a missing key or a negative value all give no
// limit.
std::optional<std::int64_t> Limit(const tallyra::IniFile& ini, std::string_view key) {
  std::int64_t value = ini.ReadInt64("Options", key, 0);
  return value > 0 ? std::optional(value) : std::nullopt;
}

}  // namespace

ChartChoice LoadChartChoice(const tallyra::IniFile& ini) {
  return {ini.ReadBool(kSection, "Shown", false), ini.ReadInteger(kSection, "Measure", 0) == 1
                                                      ? ChartMeasure::Traffic
                                                      : ChartMeasure::Time};
}

bool SaveChartChoice(tallyra::IniFile& ini, const tallyra::FileSystem& files,
                     const ChartChoice& choice) {
  return ini.Update([&](tallyra::IniDocument& doc) {
    if (!files.FileExists(ini.Path())) return false;
    return doc.Set(kSection, "Shown", choice.shown ? "1" : "0") &&
           doc.Set(kSection, "Measure", choice.measure == ChartMeasure::Traffic ? "1" : "0");
  });
}

Allowance LoadAllowance(const tallyra::IniFile& ini) {
  return {Limit(ini, "TimeLimit"), Limit(ini, "TrafficLimit")};
}

}  // namespace tallyra::ledgerly
