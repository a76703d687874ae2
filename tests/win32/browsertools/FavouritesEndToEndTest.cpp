#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>

#include "tallyra/core/Action.h"
#include "tests/win32/ui/ScreenCapture.h"
#include "tests/win32/ui/TallyraProcess.h"

namespace tallyra::e2e {
namespace {

// Runs "收藏夹管理" and answers the message box it shows with OK; its text.
std::wstring MessageOfTheCommand(const TallyraProcess& tallyra, HWND window) {
  PostMessageW(window, WM_COMMAND, static_cast<WPARAM>(core::Action::OpenFavoritesManager), 0);
  HWND box = tallyra.MessageBoxWindow();
  return box ? AnswerWithOk(box) : L"(no message box)";
}

HWND WaitForManager(const TallyraProcess& tallyra) {
  return WaitForTopWindow(tallyra.Id(), L"TUrlForm",
                          [](HWND form) { return WindowText(form) == L"收藏夹管理"; });
}

TEST(FavouritesEndToEndTest, StartsThePlugInFromTheProgramFolderOnceAtATime) {
  const std::wstring folder = FreshProgramFolder();
  TallyraProcess tallyra(folder);
  HWND window = tallyra.MainWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(ShowByHotKey(window));
  EXPECT_EQ(MessageOfTheCommand(tallyra, window), L"文件丢失，请重新安装。");

  std::filesystem::copy_file(FAVKEEPER_DOUBLE, std::filesystem::path(folder) / L"Favkeeper.dll");
  PostMessageW(window, WM_COMMAND, static_cast<WPARAM>(core::Action::OpenFavoritesManager), 0);
  HWND form = WaitForManager(tallyra);
  ASSERT_NE(form, nullptr);
  // The plug-in gets the application window, the one titled as the program.
  HWND owner = GetWindow(form, GW_OWNER);
  EXPECT_EQ(WindowText(owner), L"TallyraXP-Horalis");
  EXPECT_NE(owner, window);
  SaveScreenshot(L"favourites-manager");
  EXPECT_EQ(MessageOfTheCommand(tallyra, window), L"收藏夹管理已打开！");

  // Closed, it starts again from a fresh load of the library.
  SendMessageW(form, WM_CLOSE, 0, 0);
  ASSERT_FALSE(IsWindow(form));
  PostMessageW(window, WM_COMMAND, static_cast<WPARAM>(core::Action::OpenFavoritesManager), 0);
  ASSERT_NE(WaitForManager(tallyra), nullptr);

  // Its window still open, the program ends cleanly.
  PostMessageW(window, WM_COMMAND, static_cast<WPARAM>(core::Action::Exit), 0);
  EXPECT_EQ(tallyra.WaitForExit(), 0u);
}

}  // namespace
}  // namespace tallyra::e2e
