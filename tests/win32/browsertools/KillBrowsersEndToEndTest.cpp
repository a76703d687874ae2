// "&Kill IE" run in the real Tallyra.exe against stand-ins the test starts
// itself under a browser's file name; no real browser ever runs.
#include <gtest/gtest.h>

#include <windows.h>

#include <tlhelp32.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/win32/Handles.h"
#include "tallyra/core/Action.h"
#include "tests/win32/ui/TallyraProcess.h"

namespace tallyra::e2e {
namespace {

// The processes whose file is iexplore.exe, in any letter case.
std::vector<DWORD> BrowserProcesses() {
  std::vector<DWORD> found;
  win32::UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot.get(), &entry); more;
       more = Process32NextW(snapshot.get(), &entry))
    if (lstrcmpiW(entry.szExeFile, L"iexplore.exe") == 0) found.push_back(entry.th32ProcessID);
  return found;
}

// The idle stand-in copied into `folder` as `name` and started; ended when
// the test is done with it, if it still runs.
class StandIn {
 public:
  StandIn(const std::filesystem::path& folder, const wchar_t* name) {
    std::filesystem::copy_file(IDLE_CHILD_EXE, folder / name);
    program_ = StartProgram((folder / name).wstring(), L"", folder.wstring());
  }
  ~StandIn() {
    if (Running()) {
      TerminateProcess(program_.process.get(), 1);
      WaitForSingleObject(program_.process.get(), 60000);
    }
  }
  StandIn(const StandIn&) = delete;
  StandIn& operator=(const StandIn&) = delete;

  DWORD Id() const { return program_.id; }
  bool Running() const {
    return program_.process && WaitForSingleObject(program_.process.get(), 0) == WAIT_TIMEOUT;
  }
  // Once it has ended; STILL_ACTIVE when it runs on for a minute.
  DWORD ExitCode() const {
    DWORD code = STILL_ACTIVE;
    if (WaitForSingleObject(program_.process.get(), 60000) == WAIT_OBJECT_0)
      GetExitCodeProcess(program_.process.get(), &code);
    return code;
  }

 private:
  StartedProgram program_;
};

TEST(KillBrowsersEndToEndTest, AfterItsQuestionOnlyProcessesNamedIexploreEnd) {
  if (!BrowserProcesses().empty()) GTEST_SKIP() << "an iexplore.exe this test did not start runs";
  const std::filesystem::path folder = FreshProgramFolder();
  TallyraProcess tallyra(folder.wstring());
  HWND window = tallyra.MainWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(ShowByHotKey(window));
  std::filesystem::create_directory(folder / L"stand-ins");
  StandIn browser(folder / L"stand-ins", L"iexplore.exe");
  StandIn lookalike(folder / L"stand-ins", L"myiexplore.exe");
  ASSERT_TRUE(browser.Running());
  ASSERT_TRUE(lookalike.Running());
  ASSERT_TRUE(WaitUntil([&] { return BrowserProcesses() == std::vector<DWORD>{browser.Id()}; }));

  // Cancel first: the next question only comes once the command has ended.
  for (int answer : {IDCANCEL, IDOK}) {
    PostMessageW(window, WM_COMMAND, static_cast<WPARAM>(core::Action::CloseBrowsers), 0);
    HWND box = tallyra.MessageBoxWindow();
    ASSERT_NE(box, nullptr);
    std::wstring text;
    ASSERT_TRUE(WaitUntil([&] { return !(text = DialogText(box)).empty(); }));
    EXPECT_EQ(text, L"确定要关闭所有IE窗口吗？");
    EXPECT_TRUE(browser.Running()) << "nothing ends before the answer";
    PostMessageW(box, WM_COMMAND, answer, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }));
  }
  EXPECT_EQ(browser.ExitCode(), 0xFFFFFFF7u) << "ended by the command, with -9";
  // Once the window answers again, the command has run to its end.
  DWORD_PTR ignored = 0;
  ASSERT_NE(SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &ignored), 0);
  EXPECT_TRUE(lookalike.Running()) << "a longer name that contains iexplore.exe is left alone";
  EXPECT_EQ(FindTopWindow(tallyra.Id(), L"#32770", [](HWND) { return true; }), nullptr)
      << "no failure reported";
}

}  // namespace
}  // namespace tallyra::e2e
