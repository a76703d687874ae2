#pragma once
// A viewer view that keeps what the viewer shows and logs its calls; the
// process end it hands to the viewer's ports logs into the same list.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ledgerly/ViewerView.h"

namespace tallyra::ledgerly::testing {

class RecordingViewerView : public ViewerView {
 public:
  void ShowError(const std::string& message) override { events.push_back("error " + message); }
  void SetTitle(const std::string& text) override { title = text; }
  void SetQueryEnabled(bool enabled) override {
    events.push_back(enabled ? "query on" : "query off");
  }
  void SetGauge(int percent) override {
    gauge = percent;
    gauges.push_back(percent);
  }
  // The viewer calls this while a query runs, so duringQuery is how a test acts in the middle of
  // one, for example to abort or close. When it is unset, nothing happens.
  void ProcessMessages() override {
    if (duringQuery) duringQuery();
  }
  void SetTotals(const TotalsTexts& texts) override { totals = texts; }
  void SetRowCount(std::int64_t count) override { rows = count; }
  void PressViewButton(View view) override { pressed = view; }
  void SetDates(LocalDateTime b, LocalDateTime e) override {
    begin = b;
    end = e;
  }
  void SetColumns(const ColumnVisibility& visible) override {
    // Any later records view clears the summary flag here, which undoes SetSummaryColumns.
    columns = visible;
    summaryColumns = false;
  }
  void SetSummaryColumns() override { summaryColumns = true; }
  void SetChart(const ChartChoice& shownChoice, const Chart& shownChart) override {
    chartChoice = shownChoice;
    chart = shownChart;
  }
  // An unset exportPath acts as a cancelled dialog and returns nullopt. Otherwise the path is
  // paired with exportFilter.
  std::optional<ExportFile> AskExportFile() override {
    events.push_back("ask export path");
    if (!exportPath) return std::nullopt;
    return ExportFile{*exportPath, exportFilter};
  }
  void SetBusy(bool busy) override { events.push_back(busy ? "busy" : "not busy"); }
  void CloseWindow() override { events.push_back("close window"); }
  void PostClose() override { events.push_back("post close"); }

  // The lambda captures this, so the view must outlive any viewer that was handed this process
  // end.
  std::function<void()> EndProcess() {
    return [this] { events.push_back("terminate"); };
  }

  std::vector<std::string> events;
  std::string title;
  // -1 means SetGauge has not been called yet.
  int gauge = -1;
  std::vector<int> gauges;  // every value shown
  std::function<void()> duringQuery;
  // Every field starts as "-", so a test can tell that SetTotals never ran.
  TotalsTexts totals{"-", "-", "-", "-", "-", "-"};
  std::int64_t rows = 0;
  std::optional<View> pressed;
  LocalDateTime begin, end;
  ColumnVisibility columns{};
  bool summaryColumns = false;
  ChartChoice chartChoice;
  Chart chart;
  std::optional<std::string> exportPath;
  int exportFilter = 0;
};

}  // namespace tallyra::ledgerly::testing
