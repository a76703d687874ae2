// End to end: tasks armed through the page "任务计划" of the real
// Tallyra.exe fire at their moment. Shutting down goes to the recorder that
// TALLYRA_TEST_POWER_LOG names, never to the system. With
// TALLYRA_SCREENSHOTS set, the armed page, the message and the countdown
// window are captured.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "common/win32/Wide.h"
#include "tallyra/tasks/win32/CountdownWindow.h"
#include "tallyra/tasks/win32/InputDialog.h"
#include "tallyra/tasks/win32/TaskPlanPage.h"
#include "tallyra/tasks/win32/Win32PowerControl.h"
#include "tests/win32/ui/ScreenCapture.h"
#include "tests/win32/ui/TallyraProcess.h"

namespace tallyra::tasks::win32 {
namespace {

using tallyra::win32::FromWide;
using tallyra::win32::ToWide;

constexpr UINT kShowTaskPlanCommand = 104;  // the main window's "任务计划"

// Polls for up to `seconds`; a task's minute is longer than WaitUntil's patience.
bool WaitSeconds(int seconds, const std::function<bool()>& condition) {
  for (int i = 0; i < seconds * 10; ++i) {
    if (condition()) return true;
    Sleep(100);
  }
  return condition();
}

BOOL CALLBACK FindPage(HWND child, LPARAM param) {
  wchar_t name[64] = {};
  GetClassNameW(child, name, 64);
  if (lstrcmpW(name, kTaskPlanPageClass) != 0) return TRUE;
  *reinterpret_cast<HWND*>(param) = child;
  return FALSE;
}

// The newest event log line without its date and time.
std::string NewestEvent(HWND window) {
  auto lines = e2e::ListBoxLines(window);
  if (lines.empty()) return {};
  std::string text = FromWide(lines.front());
  const auto first = text.find(' ');
  const auto second = first == std::string::npos ? first : text.find(' ', first + 1);
  return second == std::string::npos ? text : text.substr(second + 1);
}

bool Checked(HWND button) { return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

class TaskPlanEndToEnd : public ::testing::Test {
 protected:
  // Starts Tallyra in a fresh folder, offline, on its task plan page.
  void StartOnTaskPlanPage() {
    folder = e2e::FreshProgramFolder();
    SetEnvironmentVariableW(kPowerLogVariable, PowerLog().c_str());
    tallyra.emplace(folder);
    SetEnvironmentVariableW(kPowerLogVariable, nullptr);
    window = tallyra->MainWindow();
    ASSERT_TRUE(e2e::ShowByHotKey(window));
    // Asked again until the page shows: on a loaded machine the first
    // command may come before the window is ready for it.
    ASSERT_TRUE(e2e::WaitUntil([&] {
      EnumChildWindows(window, FindPage, reinterpret_cast<LPARAM>(&page));
      if (page && IsWindowVisible(page)) return true;
      PostMessageW(window, WM_COMMAND, kShowTaskPlanCommand, 0);
      return false;
    }));
  }
  HWND Item(int id) const { return GetDlgItem(page, id); }
  // Clicks posted, so a modal window the click opens does not hold the test.
  void Click(int id) { PostMessageW(Item(id), BM_CLICK, 0, 0); }
  std::wstring PowerLog() const { return folder + L"\\power.log"; }

  std::wstring folder;
  std::optional<e2e::TallyraProcess> tallyra;
  HWND window = nullptr;
  HWND page = nullptr;
};

TEST_F(TaskPlanEndToEnd, MessageTaskShowsItsMessageAtItsMoment) {
  StartOnTaskPlanPage();
  Click(kConditionItem + 0);
  ASSERT_TRUE(e2e::WaitUntil([&] { return Checked(Item(kConditionItem)); }));
  EXPECT_TRUE(IsWindowVisible(Item(kTimePicker)));
  Click(kActionItem + 3);
  HWND ask = e2e::WaitForTopWindow(tallyra->Id(), kInputDialogClass, IsWindowVisible);
  ASSERT_NE(ask, nullptr);
  EXPECT_EQ(e2e::WindowText(ask), ToWide("提示消息"));
  SendMessageW(FindWindowExW(ask, nullptr, WC_EDITW, nullptr), WM_SETTEXT, 0,
               reinterpret_cast<LPARAM>(ToWide("该下班了").c_str()));
  PostMessageW(ask, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(
      e2e::WaitUntil([&] { return e2e::WindowText(Item(kMessageLabel)) == ToWide("该下班了"); }));
  EXPECT_EQ(e2e::WindowText(Item(kTimeActionLabel)), ToWide("弹出普通提示窗口"));

  // The time picker shows now: one minute on by its keys (hours, then
  // minutes). A minute about to roll over would wrap to the past.
  SYSTEMTIME now;
  GetLocalTime(&now);
  if (now.wMinute == 59) Sleep((61 - now.wSecond) * 1000);
  PostMessageW(window, WM_COMMAND, kShowTaskPlanCommand, 0);  // pickers to now again
  HWND picker = Item(kTimePicker);
  PostMessageW(picker, WM_SETFOCUS, 0, 0);  // the picker takes keys only while focused
  for (WPARAM key : {VK_RIGHT, VK_RIGHT, VK_UP}) {
    PostMessageW(picker, WM_KEYDOWN, key, 0);
    PostMessageW(picker, WM_KEYUP, key, 0);
  }
  Sleep(500);
  Click(kArmButton);
  ASSERT_TRUE(e2e::WaitUntil([&] { return IsWindowEnabled(Item(kDisarmButton)); }))
      << FromWide(e2e::DialogText(tallyra->MessageBoxWindow()));
  EXPECT_FALSE(IsWindowEnabled(Item(kArmButton)));
  EXPECT_FALSE(IsWindowEnabled(Item(kConditionItem)));
  e2e::SaveScreenshot(L"task-plan-armed");

  HWND box = nullptr;
  ASSERT_TRUE(WaitSeconds(90, [&] {
    box = e2e::WaitForTopWindow(tallyra->Id(), L"#32770",
                                [](HWND w) { return IsWindowVisible(w) != FALSE; });
    return box != nullptr;
  }));
  Sleep(500);  // its first paint
  e2e::SaveScreenshot(L"task-message");
  const std::string shown = FromWide(e2e::DialogText(box));
  EXPECT_TRUE(shown.starts_with("现在是：")) << shown;
  // The picker shows minutes only, so the task comes at the start of its
  // minute, whatever the second the page was opened at (a generous margin
  // for a slow cycle on a busy machine).
  std::smatch clock;
  ASSERT_TRUE(std::regex_search(shown, clock, std::regex(R"((\d{1,2}):(\d{2}):(\d{2}))"))) << shown;
  EXPECT_LE(std::stoi(clock[3].str()), 10) << shown;
  EXPECT_TRUE(shown.ends_with("\r\n该下班了") || shown.ends_with("该下班了")) << shown;
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  // The page enables one button, then disables the other: both, once done.
  ASSERT_TRUE(e2e::WaitUntil(
      [&] { return IsWindowEnabled(Item(kArmButton)) && !IsWindowEnabled(Item(kDisarmButton)); }));
  EXPECT_FALSE(Checked(Item(kConditionItem)));
  EXPECT_FALSE(Checked(Item(kActionItem + 3)));
  const std::string logged = NewestEvent(window);
  EXPECT_TRUE(logged.starts_with("现在是：") && logged.ends_with("该下班了")) << logged;
}

TEST_F(TaskPlanEndToEnd, ShutDownCountdownCancelledLeavesMachineAndProgram) {
  StartOnTaskPlanPage();
  // Offline, nothing is sent: "发送速度 持续1分钟 小于 1KB" holds from the start.
  Click(kConditionItem + 1);
  ASSERT_TRUE(e2e::WaitUntil([&] { return IsWindowVisible(Item(kDurationBox)) != FALSE; }));
  Click(kActionItem + 0);
  ASSERT_TRUE(e2e::WaitUntil([&] { return Checked(Item(kActionItem)); }));
  Click(kArmButton);
  ASSERT_TRUE(e2e::WaitUntil([&] { return IsWindowEnabled(Item(kDisarmButton)) != FALSE; }));

  HWND countdown = nullptr;
  ASSERT_TRUE(WaitSeconds(100, [&] {
    countdown = FindWindowW(kCountdownClass, nullptr);
    return countdown && IsWindowVisible(countdown);
  }));
  EXPECT_EQ(e2e::WindowText(countdown), ToWide("确定关机？"));
  const std::string texts = FromWide(e2e::DialogText(countdown));
  EXPECT_TRUE(texts.starts_with("15秒后执行关机操作现在是：")) << texts;
  EXPECT_TRUE(texts.ends_with("网络发送速度持续1分钟小于1KB。")) << texts;
  HWND gauge = FindWindowExW(countdown, nullptr, PROGRESS_CLASSW, nullptr);
  EXPECT_TRUE(e2e::WaitUntil([&] { return SendMessageW(gauge, PBM_GETPOS, 0, 0) >= 2; }));
  e2e::SaveScreenshot(L"task-countdown");
  PostMessageW(countdown, WM_COMMAND, IDCANCEL, 0);

  ASSERT_TRUE(e2e::WaitUntil([&] { return IsWindowEnabled(Item(kArmButton)) != FALSE; }));
  Sleep(16000);  // past the fifteenth second
  EXPECT_TRUE(tallyra->Running());
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(PowerLog())));
  EXPECT_TRUE(NewestEvent(window).ends_with("网络发送速度持续1分钟小于1KB。"));
}

TEST_F(TaskPlanEndToEnd, RestartAtTheFifteenthSecondCallsTheSystemAndQuits) {
  StartOnTaskPlanPage();
  Click(kConditionItem + 1);
  ASSERT_TRUE(e2e::WaitUntil([&] { return IsWindowVisible(Item(kDurationBox)) != FALSE; }));
  Click(kActionItem + 1);
  ASSERT_TRUE(e2e::WaitUntil([&] { return Checked(Item(kActionItem + 1)); }));
  Click(kArmButton);
  ASSERT_TRUE(WaitSeconds(100, [&] {
    HWND countdown = FindWindowW(kCountdownClass, nullptr);
    return countdown && IsWindowVisible(countdown);
  }));
  EXPECT_EQ(tallyra->WaitForExit(), 0u);
  std::ifstream in(std::filesystem::path(PowerLog()), std::ios::binary);
  std::stringstream calls;
  calls << in.rdbuf();
  EXPECT_EQ(calls.str(), "restart\r\n");
}

}  // namespace
}  // namespace tallyra::tasks::win32
