/*
 * Keeps the TCP connection rows and the automatic refresh choice. Refresh rereads the tables and
 * passes the view the row of the remembered connection. OnSelectionChanged remembers the selected
 * row's connection, not its index. ChooseAutoRefresh toggles the timer, whose ticks call Refresh.
 */
#include "tallyra/netviews/ConnectionList.h"

#include <utility>

namespace tallyra::netviews {

// EveryFiveSeconds and any value outside the enum give 5000 ms.
std::chrono::milliseconds PeriodOf(AutoRefresh choice) {
  switch (choice) {
    case AutoRefresh::EverySecond:
      return std::chrono::milliseconds(1000);
    case AutoRefresh::EveryThreeSeconds:
      return std::chrono::milliseconds(3000);
    case AutoRefresh::EveryFiveSeconds:
      break;
  }
  return std::chrono::milliseconds(5000);
}

void ShowAutoRefreshChecks(core::CommandView& commands, std::optional<AutoRefresh> checked) {
  constexpr std::pair<AutoRefresh, core::Action> kCommands[] = {
      {AutoRefresh::EverySecond, core::Action::AutoRefreshEverySecond},
      {AutoRefresh::EveryThreeSeconds, core::Action::AutoRefreshEveryThreeSeconds},
      {AutoRefresh::EveryFiveSeconds, core::Action::AutoRefreshEveryFiveSeconds}};
  for (const auto& [period, action] : kCommands)
    commands.SetActionChecked(action, checked == period);
}

ConnectionList::ConnectionList(ConnectionTables& tables, ConnectionListView& view,
                               RefreshTimer& timer)
    : tables_(tables), view_(view), timer_(timer) {}

void ConnectionList::Refresh() {
  rows_ = ReadConnectionRows(tables_);
  std::vector<TextRow> texts;
  texts.reserve(rows_.size());
  std::optional<std::size_t> selectedIndex;
  for (const ConnectionRow& row : rows_) {
    // Only the first match counts. When the connection is gone no row is selected, but selected_
    // is kept so a later refresh can select it again.
    if (selected_ && !selectedIndex && SameConnection(row.endpoint, *selected_))
      selectedIndex = texts.size();
    const detector::TcpConnectionRow& t = row.texts;
    texts.push_back({t.localAddress, t.localPort, t.remoteAddress, t.remotePort, t.state});
  }
  view_.ShowRows(texts, selectedIndex);
}

void ConnectionList::OnSelectionChanged(std::optional<std::size_t> index) {
  // A missing or out-of-range index forgets the connection.
  if (index && *index < rows_.size())
    selected_ = rows_[*index].endpoint;
  else
    selected_.reset();
}

void ConnectionList::ChooseAutoRefresh(AutoRefresh choice) {
  // Choosing the current period turns refresh off; another period restarts the timer with the new
  // length.
  if (autoRefresh_ == choice) {
    autoRefresh_.reset();
    timer_.Stop();
  } else {
    autoRefresh_ = choice;
    timer_.Start(PeriodOf(choice));
  }
  view_.ShowAutoRefreshChoice(autoRefresh_);
}

}  // namespace tallyra::netviews
