#include <gtest/gtest.h>

#include "common/IniFile.h"
#include "common/Names.h"
#include "common/win32/AnsiCodec.h"
#include "common/win32/Wide.h"
#include "common/win32/Win32FileSystem.h"
#include "common/win32/Win32Registry.h"
#include "tests/win32/ui/ProgramIni.h"
#include "tests/win32/ui/TallyraProcess.h"

namespace tallyra::e2e {
namespace {

using tallyra::win32::FromWide;
using tallyra::win32::ToWide;

class TallyraStartTest : public ::testing::Test {
 protected:
  void SetUp() override { registry.DeleteKeyTree(RegistryRoot::LocalMachine, names::kProgramKey); }
  std::string IniValue(const std::wstring& folder, std::string_view section, std::string_view key) {
    return ProgramIni(folder)->ReadString(section, key, "<none>");
  }

  tallyra::win32::Win32Registry registry;
};

TEST_F(TallyraStartTest, FirstStartCreatesTheProgramKeyAndTheMonthEndThenSitsInTheTray) {
  std::wstring folder = FreshProgramFolder();
  TallyraProcess tallyra(folder);
  HWND window = tallyra.MainWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(WaitUntil([&] { return IniValue(folder, "Options", "Month") != "<none>"; }));
  EXPECT_FALSE(IsWindowVisible(window));
  wchar_t caption[64] = {};
  GetWindowTextW(window, caption, 64);
  EXPECT_EQ(FromWide(caption), names::kTitle);

  auto key = registry.OpenKey(RegistryRoot::LocalMachine, names::kProgramKey, false,
                              RegistryAccess::ReadOnly);
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->ReadString(names::kInstallDirValue), FromWide(folder) + "\\");
  EXPECT_EQ(key->ReadBool(names::kBlockAdValue), true);
  EXPECT_EQ(key->ReadBool(names::kBlockUrlValue), false);
}

TEST_F(TallyraStartTest, AMonthClosedWhileTheIniIsReadOnlySaysSoInTheEventLog) {
  std::wstring folder = FreshProgramFolder();
  ASSERT_TRUE(ProgramIni(folder)->WriteString("Options", "Month", "2000-01-21"));
  SetFileAttributesW((folder + L"\\Tallyra.ini").c_str(), FILE_ATTRIBUTE_READONLY);
  TallyraProcess tallyra(folder);
  HWND window = tallyra.MainWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(ShowByHotKey(window));

  const auto logged = [&](std::string_view text) {
    const std::wstring wide = ToWide(text);
    for (const std::wstring& line : ListBoxLines(window))
      if (line.ends_with(wide)) return true;
    return false;
  };
  EXPECT_TRUE(logged("2000年01月的历史记录未能保存到Tallyra.ini"));
  EXPECT_TRUE(logged("本月结帐日期未能保存到Tallyra.ini"));
  EXPECT_EQ(IniValue(folder, "Options", "Month"), "2000-01-21");
}

TEST_F(TallyraStartTest, SecondStartSaysSoAndEndsWithCodeZeroWhileTheFirstRuns) {
  std::wstring folder = FreshProgramFolder();
  TallyraProcess first(folder);
  HWND window = first.MainWindow();
  ASSERT_NE(window, nullptr);

  TallyraProcess second(folder);
  HWND box = second.MessageBoxWindow();
  ASSERT_NE(box, nullptr);
  // The box window exists a moment before its text is filled in.
  EXPECT_TRUE(WaitUntil(
      [box] { return DialogText(box).find(ToWide("Tallyra已经运行！")) != std::wstring::npos; }));
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(second.WaitForExit(), 0u);

  EXPECT_TRUE(first.Running());
  EXPECT_TRUE(IsWindow(window));
}

TEST_F(TallyraStartTest, AnInstanceThatDiedHoldingTheMutexDoesNotBlockTheNext) {
  std::wstring folder = FreshProgramFolder();
  {
    TallyraProcess crashed(folder);
    ASSERT_NE(crashed.MainWindow(), nullptr);
    crashed.Kill();
  }
  TallyraProcess next(folder);
  EXPECT_NE(next.MainWindow(), nullptr);
}

}  // namespace
}  // namespace tallyra::e2e
