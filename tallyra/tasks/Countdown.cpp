/*
 * Runs a fifteen-second confirmation before a shutdown, restart or hang-up. Start fills the view
 * from a text table indexed by the action and starts the timer, and each tick moves the gauge
 * until the fifteenth tick confirms. Confirm and Cancel each end the countdown only once, guarded
 * by finished_, by stopping the timer and closing the view. Only Confirm carries out the action,
 * and it keeps any refusal's text in failure_.
 */
#include "tallyra/tasks/Countdown.h"

namespace tallyra::tasks {
namespace {

struct ActionTexts {
  std::string_view operation;
  std::string_view caption;
};

// Indexed by MachineAction's value, so the rows follow ShutDown, Restart, HangUp; a new action
// needs a row here in the same place.
constexpr ActionTexts kTexts[] = {
    {"关机操作", "确定关机？"}, {"重启操作", "确定重新启动？"}, {"挂断操作", "确定要断开网络？"}};

}  // namespace

Countdown::Countdown(CountdownView& view, SecondTimer& timer, MachinePorts machine,
                     MachineAction action, std::string description)
    : view_(view),
      timer_(timer),
      machine_(machine),
      action_(action),
      description_(std::move(description)) {}

void Countdown::Start() {
  timer_.Start([this] { OnSecond(); });
  const ActionTexts& texts = kTexts[static_cast<int>(action_)];
  view_.SetNotice("15秒后执行" + std::string(texts.operation));
  view_.SetCaption(texts.caption);
  view_.SetDescription(description_);
  view_.SetProgress(0);
  view_.BringProgramToFront();
}

void Countdown::OnSecond() {
  // A tick that arrives after Confirm or Cancel changes nothing.
  if (finished_) return;
  view_.SetProgress(++seconds_);
  // e.g. on the fifteenth tick seconds_ becomes 15 and Confirm runs.
  if (seconds_ >= kCountdownSeconds) Confirm();
}

void Countdown::Confirm() {
  if (finished_) return;
  finished_ = true;
  confirmed_ = true;
  timer_.Stop();
  CarryOut();
  view_.Close();
}

void Countdown::Cancel() {
  if (finished_) return;
  finished_ = true;
  timer_.Stop();
  view_.Close();
}

void Countdown::CarryOut() {
  MachineResult result{true, {}};
  // With no connected entry nothing is hung up and result stays accepted, so no failure is
  // reported.
  if (action_ == MachineAction::HangUp) {
    if (auto index = machine_.hangUp.ChosenConnection()) {
      result = machine_.hangUp.HangUpEntry(*index);
    }
  } else {
    result =
        action_ == MachineAction::ShutDown ? machine_.power.PowerOff() : machine_.power.Restart();
    // A refused shutdown leaves the machine up, so the program stays too.
    if (result.accepted) machine_.quit.QuitSoon();
  }
  if (!result.accepted) {
    // The failure reads as the operation's text, then the separator, then the system's error.
    failure_ = std::string(kTexts[static_cast<int>(action_)].operation) + "失败：" + result.error;
  }
}

}  // namespace tallyra::tasks
