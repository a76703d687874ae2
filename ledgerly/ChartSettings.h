#pragma once
// The chart pane's choices in section "ChartOptions" of Tallyra.ini ("Shown"
// 1 or 0, "Measure" 0 for time or 1 for traffic; missing: hidden, time),
// and the allowance its line shows, from [Options].

#include "common/IniFile.h"
#include "ledgerly/Chart.h"

namespace tallyra::ledgerly {

struct ChartChoice {
  bool shown = false;
  ChartMeasure measure = ChartMeasure::Time;
};

ChartChoice LoadChartChoice(const tallyra::IniFile& ini);
// One locked write; false when the file no longer exists or cannot be written.
bool SaveChartChoice(tallyra::IniFile& ini, const tallyra::FileSystem& files,
                     const ChartChoice& choice);

// TimeLimit (hours) and TrafficLimit (megabytes), each when set above 0.
Allowance LoadAllowance(const tallyra::IniFile& ini);

}  // namespace tallyra::ledgerly
