#pragma once
// The viewer's main window: menus, query bar, query panel, grid and status
// bar. It shows what the Viewer tells it and forwards every user action.

#include <windows.h>
// After windows.h.
#include <commctrl.h>

#include <cstdint>
#include <optional>
#include <string>

#include "common/win32/Window.h"
#include "ledgerly/Viewer.h"
#include "ledgerly/ViewerView.h"
#include "ledgerly/win32/ChartPane.h"
#include "ledgerly/win32/ViewerControls.h"

namespace tallyra::ledgerly::win32 {

class ViewerMainWindow : public tallyra::win32::Window, public ViewerView {
 public:
  ViewerMainWindow() = default;
  ~ViewerMainWindow() override;

  // Creates the window, hidden; from then on user actions go to `viewer`.
  [[nodiscard]] bool Create(Viewer& viewer);
  void Show(int showCommand);
  // The window's keyboard shortcuts; true when the message was one.
  bool PreTranslate(MSG& message);

  // ViewerView
  void ShowError(const std::string& message) override;
  void SetTitle(const std::string& title) override;
  void SetQueryEnabled(bool enabled) override;
  void SetGauge(int percent) override;
  void ProcessMessages() override;
  void SetTotals(const TotalsTexts& totals) override;
  void SetRowCount(std::int64_t rows) override;
  void PressViewButton(View view) override;
  void SetDates(LocalDateTime begin, LocalDateTime end) override;
  void SetColumns(const ColumnVisibility& visible) override;
  void SetSummaryColumns() override;
  void SetChart(const ChartChoice& choice, const Chart& chart) override;
  std::optional<ExportFile> AskExportFile() override;
  void SetBusy(bool busy) override;
  void CloseWindow() override;
  void PostClose() override;

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnError(const std::exception* error) noexcept override;
  void OnCommand(int id);
  LRESULT OnNotify(NMHDR* header);
  void FillCell(NMLVDISPINFOW& info);
  void SetStatusText(int part, const std::string& text);
  CustomFilter PanelFilter() const;
  void Layout();
  void ShowFigures(const std::string& figures);
  void SaveChart();

  Viewer* viewer_ = nullptr;
  ViewerControls controls_;
  PanelState panel_;
  ChartPane chart_;
  ChartChoice chartChoice_;
  HCURSOR cursorBeforeBusy_ = nullptr;
};

}  // namespace tallyra::ledgerly::win32
