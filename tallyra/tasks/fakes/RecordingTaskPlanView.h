/*
 * A fake TaskPlanView for tests. Each call stores its argument in a public field that a test reads
 * back. Checking an item, arming the page and asking for text also append a line to the shared
 * TaskLog, so a test can check their order against the other fakes. AskText hands out the queued
 * answers from the front.
 */
#pragma once

#include <deque>
#include <optional>
#include <string>

#include "tallyra/tasks/TaskPlanView.h"
#include "tallyra/tasks/fakes/TaskLog.h"

namespace tallyra::tasks::fakes {

// Keeps what the page shows now; the input dialog answers from a queue
// (cancelled when it is empty).
class RecordingTaskPlanView final : public TaskPlanView {
 public:
  explicit RecordingTaskPlanView(TaskLog& log) : log_(log) {}

  void CheckCondition(int item, bool checked) override {
    // item indexes the fixed array directly, so it must be 0 or 1 here, and below 5 for actions.
    conditionChecked[item] = checked;
    log_.Add("condition " + std::to_string(item) + (checked ? " on" : " off"));
  }
  void CheckAction(int item, bool checked) override {
    actionChecked[item] = checked;
    log_.Add("action " + std::to_string(item) + (checked ? " on" : " off"));
  }
  void ShowDescriptionPage(DescriptionPage shown) override { page = shown; }
  void SetActionCaption(std::string_view caption) override { actionCaption = caption; }
  void SetMessage(std::string_view text) override { message = text; }
  void EnableMessage(bool enabled) override { messageEnabled = enabled; }
  void SetPickers(LocalDateTime d, LocalDateTime t) override {
    date = d;
    time = t;
  }
  void ShowArmed(bool on) override {
    armed = on;
    log_.Add(on ? "page armed" : "page unarmed");
  }
  void Focus(PlanField field) override { focused = field; }
  std::optional<std::string> AskText(std::string_view title, std::string_view prompt,
                                     std::string_view initial) override {
    // The line shows title, prompt and the bracketed initial text, e.g. "ask T P [x]", and is
    // logged before any answer is taken.
    log_.Add("ask " + std::string(title) + " " + std::string(prompt) + " [" + std::string(initial) +
             "]");
    if (answers.empty()) return std::nullopt;
    std::string answer = answers.front();
    answers.pop_front();
    return answer;
  }

  bool conditionChecked[2] = {};
  bool actionChecked[5] = {};
  DescriptionPage page = DescriptionPage::Empty;
  std::string actionCaption;
  std::string message;
  bool messageEnabled = false;
  LocalDateTime date;
  LocalDateTime time;
  bool armed = false;
  // Stays empty until Focus is first called, so a test can tell "never focused" apart from either
  // field.
  std::optional<PlanField> focused;
  std::deque<std::string> answers;

 private:
  TaskLog& log_;
};

}  // namespace tallyra::tasks::fakes
