/*
 * Stands in for the alarms, message boxes, outcome view, machine and countdown, so tests can drive
 * TaskPlan, Countdown and TaskRunner without windows. The fakes write short lines into one
 * TaskLog, so a test can check the order of calls across all of them. Some also keep the last
 * values in public fields, or take their answers from public fields the test sets.
 * FakeCountdownPrompt runs a real Countdown over FakeMachine's ports, FakeSecondTimer and
 * RecordingCountdownView, and the timer ticks only when Elapse is called.
 */
#pragma once
// Fakes of what the task plan arms, shows and does to the machine; each call
// goes to the shared log.

#include <functional>
#include <optional>
#include <string>

#include "tallyra/core/MessageView.h"
#include "tallyra/tasks/AlarmControl.h"
#include "tallyra/tasks/Countdown.h"
#include "tallyra/tasks/MachinePorts.h"
#include "tallyra/tasks/TaskRunner.h"
#include "tallyra/tasks/fakes/TaskLog.h"

namespace tallyra::tasks::fakes {

class FakeAlarmControl final : public AlarmControl {
 public:
  explicit FakeAlarmControl(TaskLog& log) : log_(log) {}
  void ArmTime(LocalDateTime moment) override {
    timeAlarm = moment;
    log_.Add("arm time " + IsoDateTime(moment));
  }
  void ArmTraffic(const detector::TrafficCondition& c) override {
    trafficAlarm = c;
    log_.Add("arm traffic");
  }
  // Disarm only logs; timeAlarm and trafficAlarm keep the last armed values.
  void Disarm() override { log_.Add("disarm"); }

  std::optional<LocalDateTime> timeAlarm;
  std::optional<detector::TrafficCondition> trafficAlarm;

 private:
  TaskLog& log_;
};

class RecordingMessages final : public core::MessageView {
 public:
  explicit RecordingMessages(TaskLog& log) : log_(log) {}
  core::MessageResult ShowMessage(core::MessageType type, core::MessageButtons,
                                  std::string_view text) override {
    log_.Add((type == core::MessageType::Error ? "error " : "message ") + std::string(text));
    // Every box is answered with Ok.
    return core::MessageResult::Ok;
  }

 private:
  TaskLog& log_;
};

class RecordingOutcomes final : public TaskOutcomeView {
 public:
  explicit RecordingOutcomes(TaskLog& log) : log_(log) {}
  void ShowInformation(std::string_view text) override { log_.Add("information " + S(text)); }
  void ShowError(std::string_view text) override { log_.Add("error " + S(text)); }
  void ShowAlert(std::string_view title, std::string_view text) override {
    log_.Add("alert " + S(title) + " " + S(text));
  }
  void AddEventLine(std::string_view text) override { log_.Add("event " + S(text)); }

 private:
  static std::string S(std::string_view text) { return std::string(text); }
  TaskLog& log_;
};

class FakePowerControl final : public PowerControl {
 public:
  explicit FakePowerControl(TaskLog& log) : log_(log) {}
  MachineResult PowerOff() override {
    log_.Add("power off");
    return result;
  }
  MachineResult Restart() override {
    log_.Add("restart");
    return result;
  }
  // Accepted by default; a test sets a refusal to see it reported as a failure.
  MachineResult result{true, {}};

 private:
  TaskLog& log_;
};

class FakeHangUp final : public ConnectionHangUp {
 public:
  explicit FakeHangUp(TaskLog& log) : log_(log) {}
  std::optional<int> ChosenConnection() const override { return chosen; }
  MachineResult HangUpEntry(int index) override {
    log_.Add("hang up " + std::to_string(index));
    return result;
  }
  // Empty by default, so a hang-up countdown hangs nothing up unless a test sets an index.
  std::optional<int> chosen;
  MachineResult result{true, {}};

 private:
  TaskLog& log_;
};

class FakeQuit final : public ProgramQuit {
 public:
  explicit FakeQuit(TaskLog& log) : log_(log) {}
  void QuitSoon() override { log_.Add("quit"); }

 private:
  TaskLog& log_;
};

class FakeSecondTimer final : public SecondTimer {
 public:
  void Start(std::function<void()> onSecond) override { tick = std::move(onSecond); }
  // Dropping the callback makes Running false and stops Elapse early.
  void Stop() override { tick = nullptr; }
  bool Running() const { return static_cast<bool>(tick); }
  // Ticks `seconds` times while running.
  void Elapse(int seconds) {
    // tick is checked again before every call, so once the fifteenth tick confirms and stops the
    // timer the rest are skipped: Elapse(20) delivers 15.
    for (int i = 0; i < seconds && tick; ++i) tick();
  }
  std::function<void()> tick;
};

class RecordingCountdownView final : public CountdownView {
 public:
  explicit RecordingCountdownView(TaskLog& log) : log_(log) {}
  void SetCaption(std::string_view text) override { caption = text; }
  void SetNotice(std::string_view text) override { notice = text; }
  void SetDescription(std::string_view text) override { description = text; }
  void SetProgress(int seconds) override { progress = seconds; }
  void BringProgramToFront() override { log_.Add("to front"); }
  void Close() override {
    closed = true;
    log_.Add("countdown closed");
  }
  std::string caption, notice, description;
  // Stays -1 until Start sets it to 0, which shows whether Start ran.
  int progress = -1;
  bool closed = false;

 private:
  TaskLog& log_;
};

struct FakeMachine {
  explicit FakeMachine(TaskLog& log) : power(log), hangUp(log), quit(log) {}
  // The ports refer into this object, so it must outlive the Countdown that uses them.
  MachinePorts Ports() { return {power, hangUp, quit}; }
  FakePowerControl power;
  FakeHangUp hangUp;
  FakeQuit quit;
};

// Runs a real Countdown on recording fakes; `user` plays the user's part
// (by default: waits for all 15 seconds).
class FakeCountdownPrompt final : public CountdownPrompt {
 public:
  FakeCountdownPrompt(TaskLog& log, FakeMachine& machine)
      : view(log), log_(log), machine_(machine) {}
  CountdownResult Run(MachineAction action, const std::string& description) override {
    log_.Add("countdown " + std::to_string(static_cast<int>(action)));
    // The countdown lives only inside Run; its result is copied out before it is destroyed.
    Countdown countdown(view, timer, machine_.Ports(), action, description);
    countdown.Start();
    if (user) {
      user(countdown);
    } else {
      timer.Elapse(kCountdownSeconds);
    }
    // If the user hook neither confirms nor lets the time run out, the result is unconfirmed with
    // no failure.
    return {countdown.Confirmed(), countdown.Failure()};
  }
  std::function<void(Countdown&)> user;
  // The timer and view are public and kept across runs, so a test can read them after Run, and the
  // view keeps its last values.
  FakeSecondTimer timer;
  RecordingCountdownView view;

 private:
  TaskLog& log_;
  FakeMachine& machine_;
};

}  // namespace tallyra::tasks::fakes
