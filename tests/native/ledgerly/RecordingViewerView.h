#pragma once
// A viewer window that keeps what the viewer shows and logs its calls.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ledgerly/ViewerWindow.h"

namespace ledgerly::testing {

class RecordingWindow : public ViewerWindow {
 public:
  void ShowError(const std::string& message) override { events.push_back("error " + message); }
  void Terminate() override { events.push_back("terminate"); }
  void SetTitle(const std::string& text) override { title = text; }
  void SetQueryEnabled(bool enabled) override {
    events.push_back(enabled ? "query on" : "query off");
  }
  void SetGauge(int percent) override { gauge = percent; }
  void ProcessMessages() override {
    if (duringQuery) duringQuery();
  }
  void SetTotals(const TotalsTexts& texts) override { totals = texts; }
  void ShowResult(RecordResult* shown) override { result = shown; }
  void PressViewButton(View view) override { pressed = view; }
  void SetDates(tallyra::LocalDateTime b, tallyra::LocalDateTime e) override {
    begin = b;
    end = e;
  }
  CustomFilter Filter() const override { return filter; }
  void SetColumns(const ColumnVisibility& visible) override { columns = visible; }

  std::vector<std::string> events;
  std::string title;
  int gauge = -1;
  std::function<void()> duringQuery;
  TotalsTexts totals{"-", "-", "-", "-", "-"};
  RecordResult* result = nullptr;
  std::optional<View> pressed;
  tallyra::LocalDateTime begin, end;
  CustomFilter filter;
  ColumnVisibility columns{};
};

}  // namespace ledgerly::testing
