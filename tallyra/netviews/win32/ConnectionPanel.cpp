/*
 * Windows side of the connection list: a panel holding a five-column ReportList, which also serves
 * as the refresh timer through a window timer on the panel. Selection notices and timer ticks that
 * reach the panel go to the handlers the logic sets. The auto-refresh choice is passed on to
 * whoever shows the menu marks.
 */
#include "tallyra/netviews/win32/ConnectionPanel.h"

#include <array>

namespace tallyra::netviews::win32 {
namespace {

constexpr UINT_PTR kRefreshTimer = 1;

// The last column's width of 0 makes ReportList size it to the rest of the list's width.
constexpr std::array<ListColumn, 5> kColumns = {
    {{"本地IP", 100}, {"本地端口", 60}, {"远程IP", 105}, {"远程端口", 60}, {"状态", 0}}};

}  // namespace

void ConnectionPanel::Create(HWND parent, RECT area, HFONT font) {
  CreatePanel(parent, area);
  list_.Create(Handle(), RECT{0, 0, area.right - area.left, area.bottom - area.top}, font, kColumns,
               false);
}

void ConnectionPanel::ShowRows(const std::vector<TextRow>& rows,
                               std::optional<std::size_t> selected) {
  list_.Fill(rows, selected);
}

void ConnectionPanel::ShowAutoRefreshChoice(std::optional<AutoRefresh> checked) {
  if (onAutoRefreshShown) onAutoRefreshShown(checked);
}

void ConnectionPanel::Start(std::chrono::milliseconds period) {
  // SetTimer with an id already in use replaces that timer, so a new period takes effect without a
  // Stop first.
  SetTimer(Handle(), kRefreshTimer, static_cast<UINT>(period.count()), nullptr);
}

void ConnectionPanel::Stop() { KillTimer(Handle(), kRefreshTimer); }

bool ConnectionPanel::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT&) {
  if (list_.HandleSelectionNotice(message, lParam, onSelectionChanged)) return true;
  // Only this panel's refresh timer is claimed; any other message goes to the default handling.
  if (message != WM_TIMER || wParam != kRefreshTimer) return false;
  if (onTimer) onTimer();
  return true;
}

}  // namespace tallyra::netviews::win32
