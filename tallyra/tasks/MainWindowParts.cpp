/*
 * Serves the task plan's outcome and hang-up ports. Messages go to the message view or to the main
 * window logic's pop-ups and event log, and a hang-up asks the detector for its connected entry
 * and ends it.
 */
#include "tallyra/tasks/MainWindowParts.h"

#include <exception>

namespace tallyra::tasks {

void MainWindowOutcomes::ShowInformation(std::string_view text) {
  messages_.ShowMessage(core::MessageType::Information, core::MessageButtons::Ok, text);
}

void MainWindowOutcomes::ShowError(std::string_view text) {
  messages_.ShowMessage(core::MessageType::Error, core::MessageButtons::Ok, text);
}

void MainWindowOutcomes::ShowAlert(std::string_view title, std::string_view text) {
  logic_.Popups().ShowAlert(title, text);
}

void MainWindowOutcomes::AddEventLine(std::string_view text) { logic_.Events().Add(text); }

std::optional<int> DetectorHangUp::ChosenConnection() const {
  const int index = detector_.ConnectedEntryIndex();
  // A negative index means no entry is connected.
  if (index < 0) return std::nullopt;
  return index;
}

MachineResult DetectorHangUp::HangUpEntry(int index) {
  detector::DialupEntryList* entries = detector_.DialupEntries();
  if (!entries) return {false, {}};
  // A thrown exception becomes a refusal carrying its text; a missing entry list is a refusal with
  // an empty error.
  try {
    entries->HangUpEntry(index);
  } catch (const std::exception& error) {
    return {false, error.what()};
  }
  return {true, {}};
}

}  // namespace tallyra::tasks
