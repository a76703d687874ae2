#pragma once
// What the viewer's logic needs of its window.

#include <string>

#include "common/LocalDateTime.h"
#include "ledgerly/GridColumns.h"
#include "ledgerly/Views.h"

namespace ledgerly {

class RecordResult;

struct TotalsTexts {
  std::string count, timeTotal, allTime, received, sent;
  friend bool operator==(const TotalsTexts&, const TotalsTexts&) = default;
};

class ViewerWindow {
 public:
  virtual ~ViewerWindow() = default;
  virtual void ShowError(const std::string& message) = 0;
  // Ends the process at once with exit code 0.
  virtual void Terminate() = 0;
  virtual void SetTitle(const std::string& title) = 0;
  virtual void SetQueryEnabled(bool enabled) = 0;
  virtual void SetGauge(int percent) = 0;
  // Handles pending input while a query runs.
  virtual void ProcessMessages() = 0;
  virtual void SetTotals(const TotalsTexts& totals) = 0;
  // nullptr empties the grid; the result lives until the next call.
  virtual void ShowResult(RecordResult* result) = 0;
  virtual void PressViewButton(View view) = 0;
  virtual void SetDates(tallyra::LocalDateTime begin, tallyra::LocalDateTime end) = 0;
  virtual CustomFilter Filter() const = 0;
  // The grid's columns and the column list's checks.
  virtual void SetColumns(const ColumnVisibility& visible) = 0;
};

}  // namespace ledgerly
