/*
 * Checks Win32ProcessControl on a child process the test starts. The snapshot lists the child as
 * cmd.exe, Terminate ends it with the given exit code, a missing id gives NoSuchProcess with the
 * system's message, and the current id matches the system's.
 */
#include "common/win32/Win32ProcessControl.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>

#include "tests/win32/common/ChildProcesses.h"

namespace tallyra {
namespace {

TEST(Win32ProcessControl, ListsAndEndsAProcessOfItsOwn) {
  test::SuspendedChild child;
  ASSERT_NE(child.id, 0u);

  win32::Win32ProcessControl control;
  auto processes = control.Snapshot();
  ASSERT_TRUE(processes);
  auto found = std::find_if(processes->begin(), processes->end(),
                            [&](const ProcessEntry& e) { return e.id == child.id; });
  ASSERT_NE(found, processes->end());
  EXPECT_EQ(found->exeName, "cmd.exe");

  ASSERT_EQ(control.Terminate(child.id, 5).outcome, TerminateOutcome::Ended);
  ASSERT_EQ(WaitForSingleObject(child.process.get(), 10000), WAIT_OBJECT_0);
  // Preset to a value other than 5, so only the real exit code can pass.
  DWORD exitCode = 99;
  GetExitCodeProcess(child.process.get(), &exitCode);
  EXPECT_EQ(exitCode, 5u);
}

TEST(Win32ProcessControl, EndingAMissingProcessSaysSoWithTheSystemsText) {
  // An id this large is expected to match no running process.
  TerminateResult result = win32::Win32ProcessControl().Terminate(0xFFFFFFF0u, 0);
  EXPECT_EQ(result.outcome, TerminateOutcome::NoSuchProcess);
  EXPECT_FALSE(result.systemMessage.empty());
}

TEST(Win32ProcessControl, KnowsItsOwnId) {
  EXPECT_EQ(win32::Win32ProcessControl().CurrentProcessId(), GetCurrentProcessId());
}

}  // namespace
}  // namespace tallyra
