#pragma once
// What the viewer's logic shows through its window, and what it asks.

#include <cstdint>
#include <optional>
#include <string>

#include "common/LocalDateTime.h"
#include "ledgerly/Chart.h"
#include "ledgerly/ChartSettings.h"
#include "ledgerly/GridColumns.h"
#include "ledgerly/Views.h"

namespace tallyra::ledgerly {

struct TotalsTexts {
  std::string count;
  std::string onlineTime;  // "实际上网合计": the seconds online
  std::string billedTime;  // "按分计时合计": the minutes billed, as a duration
  std::string received, sent;
  // The month view's use against the allowances (PlanLine); empty elsewhere.
  std::string plan;
  friend bool operator==(const TotalsTexts&, const TotalsTexts&) = default;
};

// The file the user chose to export to and the save dialog's filter then
// chosen (1-based in kExportFilters; 0 for none).
struct ExportFile {
  std::string path;
  int filterIndex = 0;
};

class ViewerView {
 public:
  virtual ~ViewerView() = default;
  virtual void ShowError(const std::string& message) = 0;
  virtual void SetTitle(const std::string& title) = 0;
  virtual void SetQueryEnabled(bool enabled) = 0;
  virtual void SetGauge(int percent) = 0;
  // Handles pending input while a query runs.
  virtual void ProcessMessages() = 0;
  virtual void SetTotals(const TotalsTexts& totals) = 0;
  // The grid's row count; the grid asks Viewer::CellText for what it paints.
  virtual void SetRowCount(std::int64_t rows) = 0;
  virtual void PressViewButton(View view) = 0;
  virtual void SetDates(LocalDateTime begin, LocalDateTime end) = 0;
  // The grid's columns and the column list's checks.
  virtual void SetColumns(const ColumnVisibility& visible) = 0;
  // The grid's columns become the month summary's (kSummaryColumns) until
  // the next SetColumns.
  virtual void SetSummaryColumns() = 0;
  // The chart pane shown or hidden, its measure, and what it draws.
  virtual void SetChart(const ChartChoice& choice, const Chart& chart) = 0;
  // The file to export to; nothing when the user cancels.
  virtual std::optional<ExportFile> AskExportFile() = 0;
  virtual void SetBusy(bool busy) = 0;
  virtual void CloseWindow() = 0;
  // Asks for the close again once the current event is handled.
  virtual void PostClose() = 0;
};

}  // namespace tallyra::ledgerly
