/*
 * Tests ProcessList, which lists processes from a snapshot through a fake process control and
 * keeps the terminate button in step with the selection. Ending a process first needs the user's
 * confirmation. It then reports any failure as a warning and refreshes the list. Refusal, failure,
 * a process that vanished and the program's own process are each covered.
 */
#include "tallyra/netviews/ProcessList.h"

#include <gtest/gtest.h>

#include "common/fakes/FakeProcessControl.h"
#include "tallyra/netviews/fakes/RecordingNetViews.h"

namespace tallyra::netviews {
namespace {

using core::MessageResult;
using core::MessageType;

// Process 0 comes first in the snapshot, which the listing is expected to leave out.
struct ProcessListTest : ::testing::Test {
  ProcessListTest() {
    control.processes = {
        {0, "[System Process]"}, {4, "System"}, {812, "notepad.exe"}, {900, "explorer.exe"}};
  }

  tallyra::fakes::FakeProcessControl control;
  fakes::RecordingProcessView view;
  fakes::RecordingMessages messages;
  ProcessList list{control, view, messages};
};

// Every process after the first is listed with its id in decimal. Nothing is selected, and the
// button starts disabled.
TEST_F(ProcessListTest, ListsEveryProcessButTheFirstWithItsDecimalId) {
  list.Refresh();
  const std::vector<TextRow> expected = {
      {"4", "System"}, {"812", "notepad.exe"}, {"900", "explorer.exe"}};
  EXPECT_EQ(view.rows, expected);
  EXPECT_FALSE(view.selectedRow);
  EXPECT_FALSE(view.terminateEnabled);
  EXPECT_TRUE(messages.shown.empty());
}

// A failed snapshot after a good one clears the rows already shown and shows one message.
TEST_F(ProcessListTest, ASnapshotThatFailsEmptiesTheListAndSaysSo) {
  list.Refresh();
  control.snapshotWorks = false;
  list.Refresh();
  EXPECT_TRUE(view.rows.empty());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "无法读取进程列表。");
}

// The button is enabled only for a selection within the rows. A refresh clears the selection and
// disables it again.
TEST_F(ProcessListTest, TheTerminateButtonFollowsTheSelection) {
  list.Refresh();
  list.OnSelectionChanged(1);
  EXPECT_TRUE(view.terminateEnabled);
  list.OnSelectionChanged(std::nullopt);
  EXPECT_FALSE(view.terminateEnabled);
  list.OnSelectionChanged(3);  // beyond the rows
  EXPECT_FALSE(view.terminateEnabled);
  list.OnSelectionChanged(1);
  list.Refresh();
  EXPECT_FALSE(view.terminateEnabled);
}

// The confirmation names the process and its id. It is accepted here, since process 812 is then
// ended with exit code 0.
TEST_F(ProcessListTest, EndsTheSelectedProcessOnceTheUserAgrees) {
  list.Refresh();
  list.OnSelectionChanged(1);
  list.TerminateSelected();

  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].type, MessageType::Confirmation);
  EXPECT_EQ(messages.shown[0].text,
            "确定要终止进程 notepad.exe（进程ID 812） 吗？未保存的数据将会丢失。");
  EXPECT_EQ(control.terminated, std::vector<std::uint32_t>{812});
  EXPECT_EQ(control.exitCodes, std::vector<std::uint32_t>{0});
  // The ended process leaves the list, and the selection and button are cleared.
  const std::vector<TextRow> expected = {{"4", "System"}, {"900", "explorer.exe"}};
  EXPECT_EQ(view.rows, expected);
  EXPECT_FALSE(view.terminateEnabled);

  // Ended: the button waits for another selection.
  list.TerminateSelected();
  EXPECT_EQ(messages.shown.size(), 1u);
}

// Cancelling the confirmation attempts nothing, and the selection and button stay as they were.
TEST_F(ProcessListTest, ACancelledQuestionEndsNothing) {
  list.Refresh();
  list.OnSelectionChanged(2);
  messages.answers = {MessageResult::Cancel};
  list.TerminateSelected();
  EXPECT_TRUE(control.attempted.empty());
  EXPECT_TRUE(view.terminateEnabled);
}

// Each failure adds a warning after the confirmation. Access denied gets its own wording, and an
// empty system text becomes "未知错误". The process stays listed.
TEST_F(ProcessListTest, AFailureIsToldAndTheProcessStaysListed) {
  struct Case {
    TerminateResult result;
    const char* text;
  } cases[] = {
      {{TerminateOutcome::AccessDenied, "拒绝访问。"},
       "无法终止进程 System（进程ID 4）：拒绝访问，没有结束该进程的权限。"},
      {{TerminateOutcome::Failed, "句柄无效。"}, "无法终止进程 System（进程ID 4）：句柄无效。"},
      {{TerminateOutcome::Failed, ""}, "无法终止进程 System（进程ID 4）：未知错误。"},
  };
  // Marks process 4 as one the fake will not end, so each attempt returns the case's failure.
  control.protectedIds = {4};
  for (const Case& c : cases) {
    control.failure = c.result;
    messages.shown.clear();
    list.Refresh();
    list.OnSelectionChanged(0);
    list.TerminateSelected();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].type, MessageType::Warning);
    EXPECT_EQ(messages.shown[1].text, c.text);
    EXPECT_EQ(view.rows.size(), 3u);
    EXPECT_FALSE(view.terminateEnabled);
  }
}

// The process vanishes between selection and termination. The warning says it no longer exists,
// and the refreshed list drops it.
TEST_F(ProcessListTest, AProcessGoneMeanwhileIsToldAndLeavesTheList) {
  list.Refresh();
  list.OnSelectionChanged(2);
  control.processes.pop_back();
  list.TerminateSelected();
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[1].text, "无法终止进程 explorer.exe（进程ID 900）：该进程已不存在。");
  EXPECT_EQ(view.rows.size(), 2u);
}

// With the program's own id selected, there is no attempt and no confirmation, only one warning.
TEST_F(ProcessListTest, OurOwnProcessIsNotEndedFromTheList) {
  control.ownId = 900;
  list.Refresh();
  list.OnSelectionChanged(2);
  list.TerminateSelected();
  EXPECT_TRUE(control.attempted.empty());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].type, MessageType::Warning);
}

}  // namespace
}  // namespace tallyra::netviews
