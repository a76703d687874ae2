#include "common/win32/Win32ProcessControl.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>

#include "common/win32/Handles.h"

namespace tallyra {
namespace {

TEST(Win32ProcessControl, ListsAndEndsAProcessOfItsOwn) {
  wchar_t commandLine[] = L"cmd.exe /c exit 7";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  ASSERT_TRUE(CreateProcessW(nullptr, commandLine, nullptr, nullptr, FALSE,
                             CREATE_SUSPENDED | CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                             &info));
  win32::UniqueHandle process(info.hProcess);
  win32::UniqueHandle thread(info.hThread);

  win32::Win32ProcessControl control;
  auto processes = control.Snapshot();
  ASSERT_TRUE(processes);
  auto found = std::find_if(processes->begin(), processes->end(),
                            [&](const ProcessEntry& e) { return e.id == info.dwProcessId; });
  ASSERT_NE(found, processes->end());
  EXPECT_EQ(found->exeName, "cmd.exe");

  ASSERT_EQ(control.Terminate(info.dwProcessId).outcome, TerminateOutcome::Ended);
  ASSERT_EQ(WaitForSingleObject(process.get(), 10000), WAIT_OBJECT_0);
  DWORD exitCode = 99;
  GetExitCodeProcess(process.get(), &exitCode);
  EXPECT_EQ(exitCode, 0u);
}

TEST(Win32ProcessControl, EndingAMissingProcessSaysSoWithTheSystemsText) {
  TerminateResult result = win32::Win32ProcessControl().Terminate(0xFFFFFFF0u);
  EXPECT_EQ(result.outcome, TerminateOutcome::NoSuchProcess);
  EXPECT_FALSE(result.systemMessage.empty());
}

TEST(Win32ProcessControl, KnowsItsOwnId) {
  EXPECT_EQ(win32::Win32ProcessControl().CurrentProcessId(), GetCurrentProcessId());
}

}  // namespace
}  // namespace tallyra
