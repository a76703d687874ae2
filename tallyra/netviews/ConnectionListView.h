#pragma once
// What the connection list shows: its rows and the check marks of the
// three automatic refresh commands, and the timer those commands run.

#include <chrono>
#include <optional>

#include "tallyra/core/CommandView.h"
#include "tallyra/core/PlannedParts.h"
#include "tallyra/netviews/RowListView.h"

namespace tallyra::netviews {

using core::AutoRefresh;

std::chrono::milliseconds PeriodOf(AutoRefresh choice);

// The check marks of the three commands: `checked` on, the others off.
void ShowAutoRefreshChecks(core::CommandView& commands, std::optional<AutoRefresh> checked);

class ConnectionListView : public RowListView {
 public:
  // The one checked command, or none.
  virtual void ShowAutoRefreshChoice(std::optional<AutoRefresh> checked) = 0;
};

// A repeating timer on the user-interface thread; each expiry calls the
// connection list's OnAutoRefreshTick.
class RefreshTimer {
 public:
  virtual ~RefreshTimer() = default;
  // Starts or restarts the timer with this period.
  virtual void Start(std::chrono::milliseconds period) = 0;
  virtual void Stop() = 0;
};

}  // namespace tallyra::netviews
