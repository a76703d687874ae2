// The 15-second confirmation: its texts, cancel, confirm, and carrying out at
// zero, each action reaching its fake.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tallyra/tasks/Countdown.h"
#include "tallyra/tasks/fakes/FakeTaskPorts.h"

namespace tallyra::tasks {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The countdown lives in an optional so each Start can build a fresh one in place; view, timer and
// machine all log into one TaskLog.
class CountdownTest : public ::testing::Test {
 protected:
  Countdown& Start(MachineAction action) {
    // The description is handed over as given and shown unchanged.
    countdown.emplace(view, timer, machine.Ports(), action, "现在是：18:30:00\r\n");
    countdown->Start();
    // Clears the log so a test sees only what follows Start, without its "to front".
    log.lines.clear();
    return *countdown;
  }

  fakes::TaskLog log;
  fakes::RecordingCountdownView view{log};
  fakes::FakeSecondTimer timer;
  fakes::FakeMachine machine{log};
  std::optional<Countdown> countdown;
};

TEST_F(CountdownTest, StartShowsTheOperationAndComesToTheFront) {
  struct Case {
    MachineAction action;
    const char* notice;
    const char* caption;
  } cases[] = {{MachineAction::ShutDown, "15秒后执行关机操作", "确定关机？"},
               {MachineAction::Restart, "15秒后执行重启操作", "确定重新启动？"},
               {MachineAction::HangUp, "15秒后执行挂断操作", "确定要断开网络？"}};
  for (const Case& c : cases) {
    // emplace destroys any countdown from the case before and reuses the same view and timer.
    countdown.emplace(view, timer, machine.Ports(), c.action, "现在是：18:30:00\r\n");
    countdown->Start();
    EXPECT_EQ(view.notice, c.notice);
    EXPECT_EQ(view.caption, c.caption);
    EXPECT_EQ(view.description, "现在是：18:30:00\r\n");
    EXPECT_EQ(view.progress, 0);
    EXPECT_TRUE(timer.Running());
  }
  // Each Start brings the view to the front once.
  EXPECT_THAT(log.lines, ElementsAre("to front", "to front", "to front"));
}

TEST_F(CountdownTest, ShutDownIsCarriedOutAtTheFifteenthSecond) {
  Countdown& c = Start(MachineAction::ShutDown);
  // Nothing is carried out through 14 ticks; the 15th powers off, quits and closes.
  timer.Elapse(14);
  EXPECT_EQ(view.progress, 14);
  EXPECT_TRUE(log.lines.empty());
  timer.Elapse(1);
  EXPECT_EQ(view.progress, 15);
  EXPECT_THAT(log.lines, ElementsAre("power off", "quit", "countdown closed"));
  EXPECT_FALSE(timer.Running());
  EXPECT_TRUE(c.Confirmed());
  EXPECT_EQ(c.Failure(), "");
}

TEST_F(CountdownTest, CancelCarriesOutNothing) {
  Countdown& c = Start(MachineAction::ShutDown);
  timer.Elapse(10);
  c.Cancel();
  EXPECT_FALSE(timer.Running());
  // After Cancel, neither a tick nor Confirm does anything more.
  c.OnSecond();  // a tick already queued
  c.Confirm();   // a late click
  EXPECT_THAT(log.lines, ElementsAre("countdown closed"));
  EXPECT_FALSE(c.Confirmed());
}

TEST_F(CountdownTest, ConfirmCarriesOutEachActionAtOnce) {
  struct Case {
    MachineAction action;
    std::optional<int> chosenConnection;
    std::vector<std::string> effects;
  } cases[] = {
      {MachineAction::Restart, std::nullopt, {"restart", "quit", "countdown closed"}},
      {MachineAction::HangUp, 2, {"hang up 2", "countdown closed"}},
      {MachineAction::HangUp, std::nullopt, {"countdown closed"}},
  };
  for (const Case& c : cases) {
    machine.hangUp.chosen = c.chosenConnection;
    // Start clears the log, so each case sees only its own effects. A hang-up with no chosen
    // connection does nothing but still closes the countdown.
    Start(c.action).Confirm();
    EXPECT_THAT(log.lines, ElementsAreArray(c.effects));
  }
}

TEST_F(CountdownTest, RefusedOperationKeepsTheProgramAndSaysWhy) {
  // A refused power-off leaves out "quit", and Failure puts the operation's name before the
  // reason.
  machine.power.result = {false, "客户端没有所需的特权。"};
  Countdown& c = Start(MachineAction::ShutDown);
  c.Confirm();
  EXPECT_THAT(log.lines, ElementsAre("power off", "countdown closed"));
  EXPECT_EQ(c.Failure(), "关机操作失败：客户端没有所需的特权。");

  machine.hangUp.chosen = 0;
  machine.hangUp.result = {false, "Hang up failed. Invalid handle."};
  // Failure stays empty until the operation runs.
  EXPECT_EQ(Start(MachineAction::HangUp).Failure(), "");
  countdown->Confirm();
  EXPECT_EQ(countdown->Failure(), "挂断操作失败：Hang up failed. Invalid handle.");
}

}  // namespace
}  // namespace tallyra::tasks
