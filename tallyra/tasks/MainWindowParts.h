#pragma once
// The task plan's ports served by the main window and the detector.

#include <optional>

#include "tallyra/core/MainWindowLogic.h"
#include "tallyra/core/MessageView.h"
#include "tallyra/detector/NetworkDetector.h"
#include "tallyra/tasks/MachinePorts.h"
#include "tallyra/tasks/TaskRunner.h"

namespace tallyra::tasks {

// A fired task's message box, alert pop-up and event log line.
class MainWindowOutcomes final : public TaskOutcomeView {
 public:
  MainWindowOutcomes(core::MessageView& messages, core::MainWindowLogic& logic)
      : messages_(messages), logic_(logic) {}
  void ShowInformation(std::string_view text) override;
  void ShowError(std::string_view text) override;
  void ShowAlert(std::string_view title, std::string_view text) override;
  void AddEventLine(std::string_view text) override;

 private:
  core::MessageView& messages_;
  core::MainWindowLogic& logic_;
};

// Hangs up the connected dial-up entry: the connection the main window's
// list would choose.
class DetectorHangUp final : public ConnectionHangUp {
 public:
  explicit DetectorHangUp(detector::NetworkDetector& detector) : detector_(detector) {}
  std::optional<int> ChosenConnection() const override;
  MachineResult HangUpEntry(int index) override;

 private:
  detector::NetworkDetector& detector_;
};

}  // namespace tallyra::tasks
