/*
 * Checks that Tallyra's exit command unregisters the guard's COM class. The test registers
 * Pagewarden.dll itself through its DllRegisterServer export and confirms the class key under
 * HKEY_CLASSES_ROOT. It then starts the program and exits it.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>

#include "common/win32/Handles.h"
#include "tallyra/core/Action.h"
#include "tests/win32/pagewarden/GuardExports.h"
#include "tests/win32/ui/TallyraProcess.h"

namespace tallyra::e2e {
namespace {

const wchar_t* kClassKey = L"CLSID\\{6B1E39A4-27C5-4F0D-B83E-5D90C2A7E614}";

bool ClassRegistered() {
  HKEY key = nullptr;
  // The class counts as registered when its CLSID key can be opened; the key is opened only to
  // test that it exists.
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, kClassKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

TEST(GuardRegistrationEndToEndTest, TheExitCommandUnregistersTheGuard) {
  const std::wstring folder = FreshProgramFolder();
  const std::filesystem::path guard = std::filesystem::path(folder) / L"Pagewarden.dll";
  std::filesystem::copy_file(PAGEWARDEN_DLL, guard);
  {
    win32::UniqueLibrary library(LoadLibraryW(guard.c_str()));
    ASSERT_NE(library, nullptr);
    ASSERT_EQ(pagewarden::testing::CallGuardExport(library.get(), "DllRegisterServer"), S_OK);
  }
  ASSERT_TRUE(ClassRegistered());

  TallyraProcess tallyra(folder);
  HWND window = tallyra.MainWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(ShowByHotKey(window));
  EXPECT_TRUE(ClassRegistered()) << "offline, the start leaves it alone";
  PostMessageW(window, WM_COMMAND, static_cast<WPARAM>(core::Action::Exit), 0);
  ASSERT_EQ(tallyra.WaitForExit(), 0u);
  EXPECT_FALSE(ClassRegistered());
}

}  // namespace
}  // namespace tallyra::e2e
