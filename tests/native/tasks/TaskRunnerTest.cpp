// A fired task: the description, the disarming, the action, the event log
// line and the page made ready again, in that order.
#include "tallyra/tasks/TaskRunner.h"
#include "tests/native/tasks/TaskPlanFixture.h"

namespace tallyra::tasks {
namespace {

using test::At;
using ::testing::ElementsAre;

// Adds a TaskRunner on the fixture's plan, with fakes for outcomes, the machine and the countdown
// prompt, all logging into the shared TaskLog.
class TaskRunnerTest : public test::TaskPlanFixture {
 protected:
  // Arms a time task for 18:30:00 and lets the clock reach it.
  void ArmTimeTask(TaskAction action, std::string message = "") {
    // An answer is queued only when a message is wanted, for the Message action's ask.
    if (!message.empty()) view.answers = {message};
    Choose(TaskCondition::Time, action);
    plan.OnTimeChosen(At(12, 18, 30, 0));
    plan.Arm();
    ASSERT_TRUE(plan.Armed());
    // The task was armed for 18:30:00 while it was 18:00:20; the clock now stands 200 ms past that
    // moment.
    clock.Set(At(12, 18, 30, 0, 200));
    log.lines.clear();
  }

  tallyra::fakes::FakeRegionalSettings regional;
  fakes::RecordingOutcomes outcomes{log};
  fakes::FakeMachine machine{log};
  fakes::FakeCountdownPrompt countdown{log, machine};
  // The countdown fake and runner are declared after the machine and plan they use, so those exist
  // first.
  TaskRunner runner{plan, {clock, regional, alarms, outcomes, countdown}};
};

TEST_F(TaskRunnerTest, MessageTaskShowsItsDescriptionThenLogsItAndResetsThePage) {
  ArmTimeTask(TaskAction::Message, "下班了");
  runner.OnAlarm();
  const std::string text = "现在是：18:30:00\r\n下班了";
  // The order is: disarm, show, log, then the page is made ready with both items unchecked.
  EXPECT_THAT(log.lines, ElementsAre("disarm", "information " + text, "event " + text,
                                     "page unarmed", "condition 0 off", "action 3 off"));
  EXPECT_EQ(view.page, DescriptionPage::Empty);
  EXPECT_EQ(view.actionCaption, "弹出普通提示窗口") << "the labels keep their texts";
  // The message field keeps its text, like the labels.
  EXPECT_EQ(view.message, "下班了");
  EXPECT_EQ(plan.Condition(), std::nullopt);
  EXPECT_EQ(plan.Action(), std::nullopt);
}

TEST_F(TaskRunnerTest, DescriptionFollowsTheLongTimeFormat) {
  // The regional long-time format shapes the time in the description.
  regional.longTime = "tt h:mm:ss";
  ArmTimeTask(TaskAction::NotificationPopup, "开会");
  runner.OnAlarm();
  EXPECT_EQ(log.lines[1], "alert 任务计划提示 现在是：下午 6:30:00\r\n开会");
}

TEST_F(TaskRunnerTest, TrafficTaskDescribesItsCondition) {
  Choose(TaskCondition::Traffic, TaskAction::NotificationPopup);
  plan.Arm();
  // The description uses the clock at firing, not any picker value.
  clock.Set(At(12, 9, 5, 7));
  log.lines.clear();
  runner.OnAlarm();
  EXPECT_EQ(log.lines[1], "alert 任务计划提示 现在是：9:05:07\r\n网络发送速度持续1分钟小于1KB。");
}

TEST_F(TaskRunnerTest, ShutDownTaskCountsDownThenPowersOffAndQuits) {
  ArmTimeTask(TaskAction::ShutDown);
  runner.OnAlarm();
  // "countdown 0" carries the same number as "action 0 off", ShutDown's index.
  EXPECT_THAT(log.lines, ElementsAre("disarm", "countdown 0", "to front", "power off", "quit",
                                     "countdown closed", "event 现在是：18:30:00\r\n",
                                     "page unarmed", "condition 0 off", "action 0 off"));
  // The fake countdown runs the full 15 seconds.
  EXPECT_EQ(countdown.view.progress, 15);
}

TEST_F(TaskRunnerTest, CancelledShutDownLeavesTheMachineAndAnUnarmedPage) {
  ArmTimeTask(TaskAction::ShutDown);
  // The user cancels after 3 ticks.
  countdown.user = [&](Countdown& c) {
    countdown.timer.Elapse(3);
    c.Cancel();
  };
  runner.OnAlarm();
  for (const auto& line : log.lines) {
    EXPECT_NE(line, "power off");
    EXPECT_NE(line, "quit");
  }
  // Cancelling still leaves both the plan and the page unarmed.
  EXPECT_FALSE(plan.Armed());
  EXPECT_FALSE(view.armed);
}

TEST_F(TaskRunnerTest, RefusedRestartIsLoggedAndShown) {
  machine.power.result = {false, "拒绝访问。"};
  ArmTimeTask(TaskAction::Restart);
  runner.OnAlarm();
  EXPECT_THAT(std::vector(log.lines.begin() + 4, log.lines.begin() + 8),
              ElementsAre("countdown closed", "event 现在是：18:30:00\r\n",
                          "event 重启操作失败：拒绝访问。", "error 重启操作失败：拒绝访问。"));
}

TEST_F(TaskRunnerTest, HangUpTaskWithoutAChosenConnectionHangsUpNothing) {
  ArmTimeTask(TaskAction::HangUp);
  runner.OnAlarm();
  // No hang-up line appears between the countdown and its close.
  EXPECT_THAT(std::vector(log.lines.begin(), log.lines.begin() + 4),
              ElementsAre("disarm", "countdown 2", "to front", "countdown closed"));
}

TEST_F(TaskRunnerTest, TaskWithoutActionOnlyLogsAndReportAfterDisarmingIsIgnored) {
  Choose(TaskCondition::Traffic);
  plan.Arm();
  log.lines.clear();
  runner.OnAlarm();
  // With no action, the line after "disarm" is only the event-log entry.
  EXPECT_EQ(log.lines[1], "event 现在是：18:00:20\r\n网络发送速度持续1分钟小于1KB。");
  log.lines.clear();
  // The plan is already unarmed, so this report has no effect.
  runner.OnAlarm();  // a second report: the task fired already
  Choose(TaskCondition::Traffic, TaskAction::Message);
  plan.Arm();
  plan.Disarm();
  log.lines.clear();
  // An alarm arriving after Disarm is ignored as well.
  runner.OnAlarm();  // handed over just before the user disarmed
  EXPECT_TRUE(log.lines.empty());
}

}  // namespace
}  // namespace tallyra::tasks
