#pragma once
// The list of active connections with its columns, and the timer of its
// automatic refresh.

#include <functional>

#include "common/win32/PanelWindow.h"
#include "tallyra/netviews/ConnectionListView.h"
#include "tallyra/netviews/win32/ReportList.h"

namespace tallyra::netviews::win32 {

class ConnectionPanel final : public tallyra::win32::PanelWindow,
                              public ConnectionListView,
                              public RefreshTimer {
 public:
  void Create(HWND parent, RECT area, HFONT font);
  HWND List() const { return list_.Handle(); }

  void ShowRows(const std::vector<TextRow>& rows, std::optional<std::size_t> selected) override;
  void ShowAutoRefreshChoice(std::optional<AutoRefresh> checked) override;
  void Start(std::chrono::milliseconds period) override;
  void Stop() override;

  // The logic's handlers, set once both exist.
  std::function<void(std::optional<std::size_t>)> onSelectionChanged;
  std::function<void()> onTimer;
  // The menu's check marks of the three automatic refresh commands.
  std::function<void(std::optional<AutoRefresh>)> onAutoRefreshShown;

 private:
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

  ReportList list_;
};

}  // namespace tallyra::netviews::win32
