/*
 * Provides At, which builds a local moment in December 2026, and a fixture wiring a TaskPlan to a
 * recording view, message prompts, alarm control and a fake clock at 18:00:20.500 on the 12th. All
 * the fakes write into one TaskLog, so tests can check the order of effects across them. Choose
 * checks a condition, and optionally an action, the way a click would.
 */
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/fakes/FakeClock.h"
#include "tallyra/tasks/TaskPlan.h"
#include "tallyra/tasks/fakes/FakeTaskPorts.h"
#include "tallyra/tasks/fakes/RecordingTaskPlanView.h"

namespace tallyra::tasks::test {

inline LocalDateTime At(int day, int hour, int minute, int second, int ms = 0) {
  // The result of FromFields is dereferenced unchecked, so callers must pass fields that make a
  // real moment.
  return *LocalDateTime::FromFields({2026, 12, day, hour, minute, second, ms});
}

// A task plan page on fakes; it is 2026-12-12 18:00:20.500.
class TaskPlanFixture : public ::testing::Test {
 protected:
  // Checks condition `item` and action `action` as the user would.
  void Choose(TaskCondition condition, std::optional<TaskAction> action = std::nullopt) {
    // The enum value is used as the item's list index.
    plan.OnConditionClicked(static_cast<int>(condition), true);
    if (action) plan.OnActionClicked(static_cast<int>(*action), true);
  }

  fakes::TaskLog log;
  tallyra::fakes::FakeClock clock{At(12, 18, 0, 20, 500)};
  fakes::RecordingTaskPlanView view{log};
  fakes::RecordingMessages messages{log};
  fakes::FakeAlarmControl alarms{log};
  // The plan is declared last, so every fake it is given is built before it.
  TaskPlan plan{view, messages, alarms, clock};
};

}  // namespace tallyra::tasks::test
