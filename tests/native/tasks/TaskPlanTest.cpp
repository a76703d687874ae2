// The task plan page: one item per list, the message, arming checks and what
// reaches the detector.
#include "tests/native/tasks/TaskPlanFixture.h"

namespace tallyra::tasks {
namespace {

using test::At;
using ::testing::ElementsAre;

class TaskPlanTest : public test::TaskPlanFixture {};

// The pickers show midnight for the date and the minute for the time, so 18:00:20.500 becomes
// 18:00.
TEST_F(TaskPlanTest, StartUpSetsThePickersToNowAndWatchesNothing) {
  plan.ResetPickers();
  plan.WatchNoCondition();
  EXPECT_EQ(view.date, At(12, 0, 0, 0));
  EXPECT_EQ(view.time, At(12, 18, 0, 0)) << "the picker shows minutes";
  EXPECT_THAT(log.lines, ElementsAre("page unarmed", "disarm"));
}

TEST_F(TaskPlanTest, ShowingThePageMovesThePickersOnlyWhileUnarmed) {
  clock.Set(At(13, 9, 0, 0));
  // While unarmed, showing the page moves the date picker to the clock's new day.
  plan.OnPageShown();
  EXPECT_EQ(view.date, At(13, 0, 0, 0));
  Choose(TaskCondition::Traffic);
  plan.Arm();
  clock.Set(At(14, 9, 0, 0));
  plan.OnPageShown();
  // Once armed, the pickers keep the armed date even when the day changes.
  EXPECT_EQ(view.date, At(13, 0, 0, 0));
}

TEST_F(TaskPlanTest, ConditionListKeepsOneItemAndShowsItsPage) {
  // Index 0 is Time and index 1 is Traffic; checking 1 unchecks 0.
  plan.OnConditionClicked(0, true);
  EXPECT_EQ(view.page, DescriptionPage::Time);
  plan.OnConditionClicked(1, true);
  EXPECT_EQ(view.page, DescriptionPage::Traffic);
  EXPECT_THAT(log.lines, ElementsAre("condition 0 off"));
  EXPECT_EQ(plan.Condition(), TaskCondition::Traffic);
  plan.OnConditionClicked(1, false);
  EXPECT_EQ(view.page, DescriptionPage::Empty);
  EXPECT_EQ(plan.Condition(), std::nullopt);
  plan.Arm();
  EXPECT_THAT(log.lines, ElementsAre("condition 0 off")) << "nothing armed without a condition";
}

TEST_F(TaskPlanTest, PopupActionWithTheTimeConditionAsksForTheMessage) {
  // The prompt fake hands out these answers in order, and asks past the last one get no answer.
  view.answers = {"下班了"};
  Choose(TaskCondition::Time, TaskAction::Message);
  EXPECT_EQ(view.actionCaption, "弹出普通提示窗口");
  EXPECT_TRUE(view.messageEnabled);
  EXPECT_EQ(view.message, "下班了");
  // The other pop-up action unchecks the first and asks again; a cancelled
  // dialog keeps the message, and so does a click on it.
  plan.OnActionClicked(4, true);
  plan.OnMessageClicked();
  EXPECT_EQ(plan.Message(), "下班了");
  // The bracketed part follows the message held at each ask: empty at first, then 下班了.
  EXPECT_THAT(log.lines, ElementsAre("ask 提示消息 请输入提示内容： []", "action 3 off",
                                     "ask 提示消息 请输入提示内容： [下班了]",
                                     "ask 提示消息 请输入提示内容： [下班了]"));
}

TEST_F(TaskPlanTest, OtherActionsAndTheTrafficConditionTakeNoMessage) {
  struct Case {
    TaskCondition condition;
    TaskAction action;
  } cases[] = {{TaskCondition::Time, TaskAction::ShutDown},
               {TaskCondition::Time, TaskAction::HangUp},
               {TaskCondition::Traffic, TaskAction::NotificationPopup}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.action));
    // A seeded answer would fill the message if anything asked, so an empty message means no ask.
    view.answers = {"never asked"};
    plan.OnConditionClicked(static_cast<int>(c.condition), true);
    plan.OnActionClicked(static_cast<int>(c.action), true);
    EXPECT_EQ(view.message, "");
    EXPECT_FALSE(view.messageEnabled);
    EXPECT_EQ(view.actionCaption, kActionCaptions[static_cast<int>(c.action)]);
  }
  // rfind with position 0 tests for a prefix: no line may start with "ask".
  for (const auto& line : log.lines) EXPECT_EQ(line.rfind("ask", 0), std::string::npos);
}

TEST_F(TaskPlanTest, UncheckingTheActionClearsCaptionsAndMessage) {
  view.answers = {"下班了"};
  Choose(TaskCondition::Time, TaskAction::Message);
  // Unchecking clears both labels in the view and the action in the plan.
  plan.OnActionClicked(3, false);
  EXPECT_EQ(view.actionCaption, "");
  EXPECT_EQ(view.message, "");
  EXPECT_EQ(plan.Action(), std::nullopt);
}

// Arming combines the date picker's day with the time picker's hour and minute, seconds zeroed,
// and needs that moment to be after now. For example, 18:00:59 becomes 18:00:00, which is before
// 18:00:20.500, so it fails. 18:01:59 becomes 18:01:00, which arms, and the time picker's own day
// is ignored.
TEST_F(TaskPlanTest, TimeConditionArmsOnlyAMomentInTheFuture) {
  struct Case {
    const char* name;
    LocalDateTime date;
    LocalDateTime time;
    const char* error;  // nullptr: armed
    PlanField focus;
  } cases[] = {
      {"OneMinuteFromNow", At(12, 0, 0, 0), At(1, 18, 1, 20), nullptr, PlanField::Time},
      {"PickerSecondsAreDropped", At(12, 0, 0, 0), At(12, 18, 1, 59), nullptr, PlanField::Time},
      {"TodayAlreadyPast", At(12, 0, 0, 0), At(12, 17, 59, 0), "时间设置有误！", PlanField::Time},
      {"TheCurrentMinuteHasBegun", At(12, 0, 0, 0), At(12, 18, 0, 59), "时间设置有误！",
       PlanField::Time},
      {"YesterdayLaterInTheDay", At(11, 0, 0, 0), At(12, 23, 0, 0), "日期设置有误！",
       PlanField::Date},
      {"TomorrowAtMidnight", At(13, 0, 0, 0), At(12, 0, 0, 0), nullptr, PlanField::Time},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fakes::TaskLog caseLog;
    fakes::RecordingTaskPlanView caseView(caseLog);
    fakes::RecordingMessages caseMessages(caseLog);
    fakes::FakeAlarmControl caseAlarms(caseLog);
    // Each case builds its own plan and fakes, sharing only the clock, so one case's arming cannot
    // affect the next.
    TaskPlan p(caseView, caseMessages, caseAlarms, clock);
    p.OnConditionClicked(0, true);
    p.OnDateChosen(c.date);
    p.OnTimeChosen(c.time);
    // Drops the setup lines so only Arm's effects are compared.
    caseLog.lines.clear();
    p.Arm();
    if (c.error) {
      EXPECT_THAT(caseLog.lines, ElementsAre(std::string("error ") + c.error));
      EXPECT_EQ(caseView.focused, c.focus);
      EXPECT_FALSE(p.Armed());
    } else {
      const CivilDateTime d = c.date.Fields(), t = c.time.Fields();
      // At the start of the chosen minute.
      const auto moment =
          *LocalDateTime::FromFields({d.year, d.month, d.day, t.hour, t.minute, 0, 0});
      EXPECT_THAT(caseLog.lines, ElementsAre("arm time " + IsoDateTime(moment), "page armed"));
      EXPECT_TRUE(p.Armed());
    }
  }
}

TEST_F(TaskPlanTest, TrafficConditionHandsItsChoicesToTheDetector) {
  Choose(TaskCondition::Traffic);
  plan.Arm();
  // Index choices map to the detector's fields; the threshold goes in KB times 1024.
  EXPECT_EQ(alarms.trafficAlarm, (detector::TrafficCondition{false, 120, true, 1024}))
      << "the defaults: sent, 1 minute, below, 1 KB";
  plan.Disarm();
  plan.OnDirectionChosen(1);
  plan.OnDurationChosen(3);
  plan.OnComparisonChosen(1);
  plan.OnThresholdChanged(20);
  plan.Arm();
  // Received, the 5-minute entry, above, and 20 × 1024 = 20480 bytes.
  EXPECT_EQ(alarms.trafficAlarm, (detector::TrafficCondition{true, 600, false, 20480}));
  EXPECT_EQ(plan.TrafficDescription(), "网络接收速度持续5分钟大于20KB。");
  plan.Disarm();
  // Out-of-range choices are kept or capped: duration 11 leaves the earlier 600, and 10000 KB is
  // capped to 9999 × 1024.
  plan.OnDurationChosen(11);  // not in the list: the choice stays
  plan.OnThresholdChanged(10000);
  plan.Arm();
  EXPECT_EQ(alarms.trafficAlarm, (detector::TrafficCondition{true, 600, false, 9999 * 1024}));
}

TEST_F(TaskPlanTest, DisarmingLeavesTheChoicesAndStopsTheDetector) {
  view.answers = {"x"};
  Choose(TaskCondition::Time, TaskAction::Message);
  plan.OnTimeChosen(At(12, 19, 0, 0));
  log.lines.clear();
  plan.Arm();
  // A second Arm while armed logs nothing.
  plan.Arm();  // already armed: nothing more
  plan.Disarm();
  EXPECT_THAT(log.lines, ElementsAre("arm time 2026-12-12 19:00:00.000", "page armed",
                                     "page unarmed", "disarm"));
  EXPECT_EQ(plan.Condition(), TaskCondition::Time);
  EXPECT_EQ(plan.Action(), TaskAction::Message);
  // The description page still shows Time after disarming.
  EXPECT_EQ(view.page, DescriptionPage::Time);
}

}  // namespace
}  // namespace tallyra::tasks
