/*
 * Drives a running Tallyra.exe through its main window to check guard notices sent as WM_COPYDATA,
 * the registry lock command and the URL-blocking switch. Each test starts from a fresh program
 * folder and shows the window with the hot key. Results are read from the window's labels, the
 * program ini, message boxes and the registry.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <filesystem>
#include <random>
#include <string>

#include "common/Names.h"
#include "common/win32/Wide.h"
#include "tallyra/core/Action.h"
#include "tests/win32/browsertools/GuardNotices.h"
#include "tests/win32/ui/ProgramIni.h"
#include "tests/win32/ui/TallyraProcess.h"

namespace tallyra::e2e {
namespace {

std::string RandomNotice(std::mt19937& random) {
  std::uniform_int_distribution<int> length(0, 300), byte(0, 255), form(0, 3);
  std::string text = form(random) == 0 ? "http://" : "";
  for (int n = length(random); n > 0; --n) text += static_cast<char>(byte(random));
  if (form(random) == 1) text += std::string(9000, 'a');  // over the bound
  // Text matching a counted notice, "1" or "2" with or without a NUL after it, becomes "3", so the
  // totals checked after the flood stay at 7 and 1.
  if (text == "1" || text == "2" || text.starts_with(std::string("1\0", 2)) ||
      text.starts_with(std::string("2\0", 2)))
    text = "3";  // a count would rightly be taken
  return text;
}

TEST(GuardNoticeEndToEndTest,
     NoticesRaiseTheCountsAFloodOfOthersChangesNothingAndTheyOutliveARestart) {
  const std::wstring folder = FreshProgramFolder();
  // Starting the ad count at 5 shows that notices add to the stored value: 5 plus the two "1"
  // notices below gives 7.
  ASSERT_TRUE(ProgramIni(folder)->WriteString("Block", "Ad", "5"));
  {
    TallyraProcess tallyra(folder);
    HWND window = tallyra.MainWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(ShowByHotKey(window));
    EXPECT_EQ(ValueBeside(window, L"拦截广告："), L"5");

    const auto tag = static_cast<ULONG_PTR>(names::kGuardNoticeTag);
    // Both "1" forms raise the ad count and "2\0" raises the address count, while the same bytes
    // under any other tag answer FALSE.
    EXPECT_EQ(SendCopyData(window, tag, std::string("1\0", 2)), TRUE);
    EXPECT_EQ(SendCopyData(window, tag, "1"), TRUE);  // no NUL: the bytes sent end it
    EXPECT_EQ(SendCopyData(window, tag, std::string("2\0", 2)), TRUE);
    EXPECT_EQ(SendCopyData(window, tag + 1, std::string("1\0", 2)), FALSE);

    // A fixed seed makes the flood repeat exactly; odd rounds use the guard tag and even rounds a
    // random one.
    std::mt19937 random(20261213);
    for (int i = 0; i < 10000; ++i) {
      const ULONG_PTR someTag = i % 2 ? tag : static_cast<ULONG_PTR>(random());
      SendCopyData(window, someTag, RandomNotice(random));
    }
    ASSERT_TRUE(tallyra.Running());
    EXPECT_EQ(ValueBeside(window, L"拦截广告："), L"7");
    EXPECT_EQ(ValueBeside(window, L"拦截网址："), L"1");

    PostMessageW(window, WM_COMMAND, static_cast<WPARAM>(core::Action::Exit), 0);
    ASSERT_EQ(tallyra.WaitForExit(), 0u);
  }
  // After a clean exit the ini holds the new totals, and a second start shows them again.
  EXPECT_EQ(ProgramIni(folder)->ReadString("Block", "Ad", ""), "7");
  EXPECT_EQ(ProgramIni(folder)->ReadString("Block", "Url", ""), "1");
  TallyraProcess again(folder);
  HWND window = again.MainWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(ShowByHotKey(window));
  EXPECT_EQ(ValueBeside(window, L"拦截广告："), L"7");
  EXPECT_EQ(ValueBeside(window, L"拦截网址："), L"1");
}

TEST(GuardNoticeEndToEndTest, RegistryLockCommandLocksThenUnlocksAndSaysSo) {
  const char* kPolicy = "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System";
  const std::wstring folder = FreshProgramFolder();
  TallyraProcess tallyra(folder);
  HWND window = tallyra.MainWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(ShowByHotKey(window));
  // The first press sets DisableRegistryTools to 1 with the locked message, and the second sets it
  // back to 0 with the unlocked one.
  for (DWORD expected : {1u, 0u}) {
    PostMessageW(window, WM_COMMAND, static_cast<WPARAM>(core::Action::LockRegistry), 0);
    HWND box = tallyra.MessageBoxWindow();
    ASSERT_NE(box, nullptr);
    std::wstring text;
    // The box can appear before its text is set, so the text is polled until it is not empty.
    ASSERT_TRUE(WaitUntil([&] { return !(text = DialogText(box)).empty(); }));
    EXPECT_EQ(text, expected ? L"注册表已锁定！" : L"注册表锁定已解除。");
    // Starting at 7 means a failed read cannot pass for either 0 or 1.
    DWORD value = 7, size = sizeof value;
    EXPECT_EQ(RegGetValueA(HKEY_CURRENT_USER, kPolicy, "DisableRegistryTools", RRF_RT_REG_DWORD,
                           nullptr, &value, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(value, expected);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }));
  }
  RegDeleteKeyValueA(HKEY_CURRENT_USER, kPolicy, "DisableRegistryTools");
}

TEST(GuardNoticeEndToEndTest, BlockingSwitchesNeedTheGuardAndMirrorTheirMarkInTheRegistry) {
  const wchar_t* kProgramKey = L"SOFTWARE\\Quorvex\\Tallyra";
  const std::wstring folder = FreshProgramFolder();
  // A key left by a program folder that has moved since.
  HKEY existing = nullptr;
  // The program's HKLM key has its InstallDir pointed elsewhere only if the key already exists, so
  // the start must then overwrite it.
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kProgramKey, 0, KEY_SET_VALUE, &existing) ==
      ERROR_SUCCESS) {
    const wchar_t old[] = L"C:\\Moved\\";
    RegSetValueExW(existing, L"InstallDir", 0, REG_SZ, reinterpret_cast<const BYTE*>(old),
                   sizeof old);
    RegCloseKey(existing);
  }
  TallyraProcess tallyra(folder);
  HWND window = tallyra.MainWindow();
  ASSERT_NE(window, nullptr);
  // The program's folder replaces it as the window is made.
  wchar_t installDir[MAX_PATH] = {};
  EXPECT_TRUE(WaitUntil([&] {
    DWORD size = sizeof installDir;
    return RegGetValueW(HKEY_LOCAL_MACHINE, kProgramKey, L"InstallDir", RRF_RT_REG_SZ, nullptr,
                        installDir, &size) == ERROR_SUCCESS &&
           _wcsicmp(installDir, (folder + L"\\").c_str()) == 0;
  })) << win32::FromWide(installDir);
  ASSERT_TRUE(ShowByHotKey(window));
  const auto blockUrls = static_cast<WPARAM>(core::Action::BlockUrls);
  HWND toolbar = FindWindowExW(window, nullptr, TOOLBARCLASSNAMEW, nullptr);
  ASSERT_NE(toolbar, nullptr);
  auto stored = [&] {
    // A missing BlockUrl reads as 7, which matches neither switch state.
    DWORD value = 7, size = sizeof value;
    RegGetValueW(HKEY_LOCAL_MACHINE, kProgramKey, L"BlockUrl", RRF_RT_REG_DWORD, nullptr, &value,
                 &size);
    return value;
  };
  auto pressed = [&] { return SendMessageW(toolbar, TB_ISBUTTONCHECKED, blockUrls, 0) != 0; };
  const DWORD before = stored();

  // Without Pagewarden.dll beside the program
  PostMessageW(window, WM_COMMAND, blockUrls, 0);
  HWND box = tallyra.MessageBoxWindow();
  ASSERT_NE(box, nullptr);
  std::wstring text;
  ASSERT_TRUE(WaitUntil([&] { return !(text = DialogText(box)).empty(); }));
  EXPECT_EQ(text, L"文件丢失，请重新安装。");
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }));
  // Without the library, neither the registry value nor the toolbar button changes.
  EXPECT_EQ(stored(), before);
  EXPECT_EQ(pressed(), before == 1);

  std::filesystem::copy_file(PAGEWARDEN_DLL, std::filesystem::path(folder) / L"Pagewarden.dll");
  // The switch is flipped and flipped back, e.g. from 0 to 1 and then to 0, so BlockUrl ends as it
  // was found.
  for (DWORD expected : {before ? DWORD{0} : DWORD{1}, before}) {
    PostMessageW(window, WM_COMMAND, blockUrls, 0);
    ASSERT_TRUE(WaitUntil([&] { return stored() == expected; }));
    // The toolbar answers another process; Wine's menus do not, and the
    // window tests read the check mark in the window's own process.
    EXPECT_TRUE(WaitUntil([&] { return pressed() == (expected == 1); }));
  }
}

}  // namespace
}  // namespace tallyra::e2e
