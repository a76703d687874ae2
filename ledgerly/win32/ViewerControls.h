#pragma once
// The viewer window's menu bar, shortcut keys and child controls: their
// creation, placement and the grid's columns.

#include <windows.h>

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "common/win32/Gdi.h"
#include "common/win32/Window.h"
#include "ledgerly/GridColumns.h"

namespace tallyra::ledgerly::win32 {

enum ControlId : int {
  kIdShowQuery = 100,
  kIdViewDay,  // kIdViewDay + View: the four view buttons and menu items
  kIdViewMonth,
  kIdViewYear,
  kIdViewAll,
  kIdRunQuery,
  kIdAbort,
  kIdExport,
  kIdQuit,
  kIdAbout,
  kIdRollUp,
  kIdClosePanel,
  kIdGrid,
  kIdColumnList,
  kIdStatus,
  kIdUserName,
  kIdConnectionName,
  kIdBeginDate,
  kIdEndDate,
  kIdViewSummary,
  kIdChartToggle,
  kIdChartTime,
  kIdChartTraffic,
  kIdCopyChart,
  kIdSaveChart,
  kIdChart,
};

// The four record views' buttons, then "按月汇总".
inline constexpr int kViewButtons = 5;

// Parts of the status bar.
enum StatusPart : int { kCountPart, kGaugePart, kGaugeTextPart, kSentPart, kReceivedPart };

// The query panel's window class; its controls report to the main window.
inline constexpr wchar_t kPanelClass[] = L"TMainFrmPanel";

struct PanelState {
  bool closed = false;
  bool rolledUp = false;
};

class ViewerControls;

// The query panel's window: it lays its controls out at each new size and
// hands their notifications to the main window.
class QueryPanelWindow final : public tallyra::win32::Window {
 public:
  explicit QueryPanelWindow(ViewerControls& controls) : controls_(controls) {}
  HWND Make(HWND parent);

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  ViewerControls& controls_;
};

class ViewerControls {
 public:
  void Create(HWND window);
  // The chart pane, when shown, takes the lower part of the grid's place.
  void Layout(HWND window, PanelState panel, HWND chart, bool chartShown);
  void LayoutPanel();
  // The grid's columns and the column list's checks.
  void ShowColumns(const ColumnVisibility& visible);
  // The month summary's columns, until the next ShowColumns.
  void ShowSummaryColumns();
  // The column a grid sub-item shows; nothing for the spacer column.
  std::optional<std::size_t> ColumnOfSubItem(int subItem) const;
  // True while ShowColumns sets the checks, whose changes are not the user's.
  bool SettingColumnChecks() const { return settingChecks_; }
  HACCEL Accelerators() const { return accelerators_.get(); }
  HFONT Font() const { return font_.get(); }

  HWND showQueryButton{}, divider{}, billedTimeCaption{}, billedTime{}, onlineTimeCaption{},
      onlineTime{}, planLine{};
  std::array<HWND, kViewButtons> viewButtons{};
  HWND chartButton{};
  HWND panel{}, panelCaption{}, rollUpButton{}, closePanelButton{}, columnsCaption{}, columnList{};
  HWND userName{}, connectionName{}, beginDate{}, endDate{}, runQueryButton{}, abortButton{};
  std::array<HWND, 4> fieldLabels{};
  HWND grid{}, status{}, progress{};

 private:
  void CreateQueryBar(HWND window);
  void CreateQueryPanel(HWND window);
  void CreateGridAndStatus(HWND window);
  void FitColumns();
  void ClearGridColumns();
  void AddGridColumn(std::string_view title, int format, int width);

  tallyra::win32::UniqueFont font_;
  tallyra::win32::UniqueAccelerators accelerators_;
  QueryPanelWindow panelWindow_{*this};
  ColumnVisibility columns_{};
  // Grid sub-item i + 1 shows column shownColumns_[i]; sub-item 0 is a
  // zero-width column, because a list view cannot centre its first column.
  std::array<std::size_t, kColumnCount> shownColumns_{};
  int shownCount_ = 0;
  bool summary_ = false;
  bool settingChecks_ = false;
};

}  // namespace tallyra::ledgerly::win32
