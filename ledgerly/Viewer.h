#pragma once
// The records viewer's behaviour: start-up, the views, totals, abort,
// column choice, export and close, driving a ViewerView.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "common/IniFile.h"
#include "common/platform/Clock.h"
#include "common/platform/UiThread.h"
#include "ledgerly/ChartSettings.h"
#include "ledgerly/Export.h"
#include "ledgerly/PeriodSums.h"
#include "ledgerly/RecordResult.h"
#include "ledgerly/RecordsDatabase.h"
#include "ledgerly/ViewerView.h"

namespace tallyra::ledgerly {

struct ViewerPorts {
  const Clock& clock;
  const RegionalSettings& regional;
  FileSystem& files;
  LockProvider& locks;
  const TextCodec& codec;
  // The export's worker reports through it.
  UiThread& ui;
  // Ends the process at once with exit code 0.
  std::function<void()> endProcess;
};

// The program folder's files, ending in a path separator.
std::string DatabasePath(std::string_view programFolder);

class Viewer {
 public:
  Viewer(ViewerPorts ports, std::string programFolder, ViewerView& view);
  ~Viewer();
  Viewer(const Viewer&) = delete;
  Viewer& operator=(const Viewer&) = delete;

  // When the window is created: false when the database is missing or
  // cannot be read (the process has been told to end).
  bool OpenDatabase();
  // When the window is first shown; false when the process must end.
  bool Start(std::string_view argument);

  // Runs one of the day, month, year and all-records views.
  void RunView(View view);
  // Runs the query panel's filter.
  void RunCustomQuery(const CustomFilter& filter);
  void Abort();
  bool Running() const { return running_; }
  void SetColumnVisible(std::size_t column, bool visible);
  // The chart pane under the grid, of the current view; the choice is
  // remembered at close.
  void ShowChart(bool shown);
  void SetChartMeasure(ChartMeasure measure);
  // The text of a grid cell of the current result; empty without one.
  std::string CellText(std::int64_t row, std::size_t column);
  // Asks for a file and exports the current result to it; nothing without one.
  void ExportResult();
  // Starts writing the current result to `path` on a worker; the gauge
  // shows how far it is and Abort cancels it, leaving no file behind. No
  // view runs meanwhile.
  void Export(const std::string& path, ExportFormat format);
  // In the format of the path's extension, .xls when it names none.
  void Export(const std::string& path) { Export(path, ExportFormatFor(path, 0)); }
  bool Exporting() const { return exporting_; }
  // A close asked while a query or an export runs stops it and closes after it.
  void RequestClose();

 private:
  QueryOrError BuildQuery(View view, const CustomFilter& filter) const;
  void Run(View view, const CustomFilter& filter);
  void ExportEnded(ExportEnd end, const std::string& path, const std::string& error);
  bool SettingsMissing();
  // The current view's sums per day, read once per view.
  const std::vector<DaySum>& DaySums();
  void RefreshChart();
  IniFile Settings() const;

  ViewerPorts ports_;
  std::string folder_;
  ViewerView& view_;
  std::string shortDatePattern_;
  std::unique_ptr<RecordsDatabase> database_;
  std::optional<sqlite::DatabaseError> openError_;
  std::unique_ptr<RecordResult> result_;
  // The current result's query and, once asked for, its sums per day.
  std::optional<RecordQuery> query_;
  std::optional<std::vector<DaySum>> days_;
  ChartChoice chart_;
  Allowance allowance_;
  // The billing months of "按月汇总" while the grid shows them.
  std::optional<std::vector<PeriodSums>> summary_;
  // Whether the grid shows the summary's columns (it keeps them while empty).
  bool summaryColumns_ = false;
  std::string billingDay_ = "21";
  ColumnVisibility columns_{};
  bool running_ = false;
  bool abortRequested_ = false;
  bool closeAfterQuery_ = false;
  bool exporting_ = false;
  std::atomic<bool> cancelExport_ = false;
  // Last: it stops and joins before the rest goes.
  std::jthread exportWorker_;
};

}  // namespace tallyra::ledgerly
