#pragma once
// The list of active connections: refreshed on demand, on a timer of one,
// three or five seconds, and when its page is shown. The user's selected
// row is remembered by the connection it shows, so it stays selected while
// rows above it come and go.

#include <optional>
#include <vector>

#include "tallyra/core/PlannedParts.h"
#include "tallyra/netviews/ConnectionListView.h"
#include "tallyra/netviews/ConnectionRows.h"

namespace tallyra::netviews {

class ConnectionList final : public core::ConnectionListSelection,
                             public core::ConnectionListCommands {
 public:
  ConnectionList(ConnectionTables& tables, ConnectionListView& view, RefreshTimer& timer);

  void Refresh() override;
  // The view's row `index` became the selected one; nullopt: none is.
  void OnSelectionChanged(std::optional<std::size_t> index);
  // A command checks itself when chosen; choosing the checked one again
  // unchecks it and stops the timer.
  void ChooseAutoRefresh(AutoRefresh choice) override;
  void OnAutoRefreshTick() { Refresh(); }
  // Start-up: no row is remembered.
  void Forget() override { selected_.reset(); }

  std::optional<AutoRefresh> AutoRefreshChoice() const { return autoRefresh_; }
  const std::vector<ConnectionRow>& Rows() const { return rows_; }

 private:
  ConnectionTables& tables_;
  ConnectionListView& view_;
  RefreshTimer& timer_;
  std::vector<ConnectionRow> rows_;
  std::optional<TcpEndpoint> selected_;
  std::optional<AutoRefresh> autoRefresh_;
};

}  // namespace tallyra::netviews
