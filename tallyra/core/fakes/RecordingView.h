/*
 * One object serves as the label, meter, history, command, message, warning, tray, skin and dialog
 * view at once, so calls to any of them land in one log. Each override updates a public field with
 * the latest state for assertions and appends a line whose first words name the call. A test
 * steers it only through public fields: answers for message boxes and chosenPath for file dialogs.
 */
#pragma once
// The main window's views for tests: keeps what is shown now and a log of every call
// in order, and answers message boxes from a queue (OK when it is empty).

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tallyra/core/CommandView.h"
#include "tallyra/core/DialogView.h"
#include "tallyra/core/HistoryView.h"
#include "tallyra/core/LabelView.h"
#include "tallyra/core/MessageView.h"
#include "tallyra/core/MeterView.h"
#include "tallyra/core/SkinView.h"
#include "tallyra/core/TrayView.h"
#include "tallyra/core/WarningView.h"

namespace tallyra::core::fakes {

class RecordingView : public LabelView,
                      public MeterView,
                      public HistoryView,
                      public CommandView,
                      public MessageView,
                      public WarningView,
                      public TrayView,
                      public SkinView,
                      public DialogView {
 public:
  // Holds a whole ShowMessage call, so tests can check its type and buttons as well as its text.
  struct Message {
    MessageType type;
    MessageButtons buttons;
    std::string text;
  };

  void SetLabel(Label label, std::string_view text) override {
    // The map keeps only the last text per label, while the log keeps each one, e.g. "label 2 x"
    // for a label whose value is 2 and text x.
    labels[label] = std::string(text);
    Log("label " + std::to_string(static_cast<int>(label)) + " " + std::string(text));
  }
  void SetProgressRange(int minimum, int maximum) override {
    progressMin = minimum;
    progressMax = maximum;
    // A minimum of 0 and a maximum of 100 log as "progress range 0..100".
    Log("progress range " + std::to_string(minimum) + ".." + std::to_string(maximum));
  }
  void SetProgressPosition(int position) override {
    progressPosition = position;
    Log("progress position " + std::to_string(position));
  }
  void SetHistory(const std::vector<HistoryRow>& rows) override {
    history = rows;
    // Only the row count is logged; the rows themselves are kept in history.
    Log("history " + std::to_string(rows.size()));
  }
  void SetActionChecked(Action action, bool on) override {
    checked[action] = on;
    Log("checked " + std::to_string(static_cast<int>(action)) + (on ? " 1" : " 0"));
  }
  void SetActionEnabled(Action action, bool on) override {
    enabled[action] = on;
    Log("enabled " + std::to_string(static_cast<int>(action)) + (on ? " 1" : " 0"));
  }
  void SetToolbarButtonDown(ToolbarButton button, bool down) override {
    buttonsDown[button] = down;
    Log("button " + std::to_string(static_cast<int>(button)) + (down ? " 1" : " 0"));
  }
  MessageResult ShowMessage(MessageType type, MessageButtons buttons,
                            std::string_view text) override {
    // The call is recorded and logged before the answer is taken, so answered boxes are seen too.
    messages.push_back({type, buttons, std::string(text)});
    Log("message " + std::string(text));
    // Answers go out in queue order, one per box: with answers {Cancel}, the first box returns
    // Cancel and the next one Ok.
    if (answers.empty()) return MessageResult::Ok;
    MessageResult answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void ShowWarningLater(std::string_view text) override {
    laterWarnings.push_back(std::string(text));
    Log("warning later " + std::string(text));
  }
  void SetTrayIconVisible(bool visible) override {
    trayIconVisible = visible;
    Log(std::string("tray icon ") + (visible ? "1" : "0"));
  }
  void SetTrayMouseEvents(bool on) override {
    trayMouseEvents = on;
    Log(std::string("tray mouse ") + (on ? "1" : "0"));
  }
  void SetTickEnabled(bool on) override {
    tickEnabled = on;
    Log(std::string("tick ") + (on ? "1" : "0"));
  }
  void ApplySkin(SkinKind kind, std::string_view path) override {
    skin = kind;
    skinPath = std::string(path);
    Log("skin " + std::to_string(static_cast<int>(kind)) + " " + std::string(path));
  }

  std::optional<std::string> AskSavePath(std::string_view title, std::string_view filter) override {
    Log("ask save " + std::string(title) + " " + std::string(filter));
    // Both file dialogs answer with the same chosenPath and leave it in place, so every later ask
    // gets it too until the test changes it.
    return chosenPath;
  }
  std::optional<std::string> AskOpenPath(std::string_view title, std::string_view filter) override {
    Log("ask open " + std::string(title) + " " + std::string(filter));
    return chosenPath;
  }
  // Only logged; no field records it.
  void ShowAboutBox() override { Log("about box"); }

  std::map<Label, std::string> labels;
  // What the file dialogs answer; nothing is a cancel.
  std::optional<std::string> chosenPath;
  int progressMin = 0, progressMax = 0, progressPosition = 0;
  std::vector<HistoryRow> history;
  std::map<Action, bool> checked, enabled;
  std::map<ToolbarButton, bool> buttonsDown;
  std::vector<Message> messages;
  std::vector<std::string> laterWarnings;
  std::deque<MessageResult> answers;
  // All start false, so before any call the icon counts as hidden and tray mouse events and the
  // tick as off.
  bool trayIconVisible = false, trayMouseEvents = false, tickEnabled = false;
  SkinKind skin = SkinKind::None;
  std::string skinPath;
  // Public for the test; lines keep call order across all nine interfaces.
  std::vector<std::string> log;

 private:
  void Log(std::string line) { log.push_back(std::move(line)); }
};

}  // namespace tallyra::core::fakes
