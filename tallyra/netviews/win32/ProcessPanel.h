/*
 * Declares the panel behind the process page, which implements ProcessListView with a ReportList
 * and two buttons. It exposes the buttons' ids so that SetTerminateEnabled, and tests, can find
 * them through GetDlgItem.
 */
#pragma once
// The process list with grid lines and its buttons "刷新(&R)" and "终止(&T)"
// in a row beneath it.

#include <functional>

#include "common/win32/PanelWindow.h"
#include "tallyra/netviews/ProcessListView.h"
#include "tallyra/netviews/win32/ReportList.h"

namespace tallyra::netviews::win32 {

class ProcessPanel final : public tallyra::win32::PanelWindow, public ProcessListView {
 public:
  // Control ids of the two buttons; OnMessage tells their clicks apart by these.
  static constexpr UINT kRefreshButton = 101;
  static constexpr UINT kTerminateButton = 102;

  void Create(HWND parent, RECT area, HFONT font);
  HWND List() const { return list_.Handle(); }
  // Null before Create, or for an id that no child has.
  HWND Button(UINT id) const { return GetDlgItem(Handle(), static_cast<int>(id)); }

  void ShowRows(const std::vector<TextRow>& rows, std::optional<std::size_t> selected) override;
  void SetTerminateEnabled(bool enabled) override;

  // Set by NetworkViews; an unset onRefresh or onTerminate leaves that click to the default
  // handling.
  std::function<void(std::optional<std::size_t>)> onSelectionChanged;
  std::function<void()> onRefresh;
  std::function<void()> onTerminate;

 private:
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

  ReportList list_;
};

}  // namespace tallyra::netviews::win32
