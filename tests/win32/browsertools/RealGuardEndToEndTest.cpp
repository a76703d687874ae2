// The real Pagewarden.dll, created through COM inside a browser window of the
// test's own, reporting to the real Tallyra.exe: what the user then sees on
// the link page and in the history viewer.
#include <gtest/gtest.h>

#include <windows.h>

#include <wrl/client.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/win32/Handles.h"
#include "tallyra/browsertools/win32/BrowsingHistoryDialog.h"
#include "tallyra/core/Action.h"
#include "tests/win32/pagewarden/GuardExports.h"
#include "tests/win32/pagewarden/HostBrowser.h"
#include "tests/win32/pagewarden/HostDesktop.h"
#include "tests/win32/ui/TallyraProcess.h"

namespace tallyra::e2e {
namespace {

using Microsoft::WRL::ComPtr;
using pagewarden::testing::HostBrowser;
using Texts = std::vector<std::string>;

constexpr CLSID kGuardClassId{
    0x6B1E39A4, 0x27C5, 0x4F0D, {0xB8, 0x3E, 0x5D, 0x90, 0xC2, 0xA7, 0xE6, 0x14}};
constexpr const wchar_t* kProgramKey = L"SOFTWARE\\Quorvex\\Tallyra";

DWORD StoredSwitch(const wchar_t* name) {
  DWORD value = 7, size = sizeof value;
  RegGetValueW(HKEY_LOCAL_MACHINE, kProgramKey, name, RRF_RT_REG_DWORD, nullptr, &value, &size);
  return value;
}

// A program folder's Pagewarden.dll registered as the guard class through its
// own export, and unregistered again at the end; COM is ready on the thread
// meanwhile. Declare the browser windows after it: they hold their guards.
class RegisteredGuard {
 public:
  explicit RegisteredGuard(const std::filesystem::path& dll) : library_(LoadLibraryW(dll.c_str())) {
    initialised_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    registered_ = library_ && Call("DllRegisterServer") == S_OK;
  }
  ~RegisteredGuard() {
    if (registered_) {
      EXPECT_EQ(Call("DllUnregisterServer"), S_OK);
    }
    if (initialised_) CoUninitialize();
  }
  RegisteredGuard(const RegisteredGuard&) = delete;
  RegisteredGuard& operator=(const RegisteredGuard&) = delete;

  [[nodiscard]] bool Ready() const { return initialised_ && registered_; }

  // The guard the browser makes for a new window, attached to it.
  [[nodiscard]] static ComPtr<IObjectWithSite> AttachTo(HostBrowser& window) {
    ComPtr<IObjectWithSite> guard;
    if (FAILED(
            CoCreateInstance(kGuardClassId, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&guard))) ||
        guard->SetSite(static_cast<IWebBrowser2*>(&window)) != S_OK)
      return nullptr;
    return guard;
  }

 private:
  HRESULT Call(const char* name) {
    return pagewarden::testing::CallGuardExport(library_.get(), name);
  }

  win32::UniqueLibrary library_;
  bool initialised_ = false;
  bool registered_ = false;
};

TEST(RealGuardEndToEndTest, ItsNoticesRaiseTheLinkPageCountsAndFillTheHistoryViewer) {
  // Made afresh by Tallyra's start, so that InstallDir names the new folder;
  // put back as it was at the end.
  pagewarden::testing::ProgramKeyDouble programKey;
  RegDeleteTreeW(HKEY_LOCAL_MACHINE, kProgramKey);
  RegDeleteKeyW(HKEY_LOCAL_MACHINE, kProgramKey);

  const std::filesystem::path folder = FreshProgramFolder();
  std::filesystem::copy_file(PAGEWARDEN_DLL, folder / L"Pagewarden.dll");
  std::ofstream(folder / L"url.txt", std::ios::binary) << "ads.example\r\n";
  TallyraProcess tallyra(folder.wstring());
  HWND window = tallyra.MainWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(ShowByHotKey(window));
  EXPECT_EQ(StoredSwitch(L"BlockAd"), 1u) << "on from the first start";
  PostMessageW(window, WM_COMMAND, static_cast<WPARAM>(core::Action::BlockUrls), 0);
  ASSERT_TRUE(WaitUntil([] { return StoredSwitch(L"BlockUrl") == 1; }));
  EXPECT_EQ(ValueBeside(window, L"拦截广告："), L"0");
  EXPECT_EQ(ValueBeside(window, L"拦截网址："), L"0");

  RegisteredGuard guards(folder / L"Pagewarden.dll");
  ASSERT_TRUE(guards.Ready());
  HostBrowser browser;
  HostBrowser popup;
  const auto browserGuard = RegisteredGuard::AttachTo(browser);
  ASSERT_NE(browserGuard, nullptr) << "the guard finds the real main window and connects";

  EXPECT_EQ(browser.BeforeNavigate2(L"http://news.example/today.htm").cancel, VARIANT_FALSE);
  // The page opens a window without a toolbar: smart mode is off, so it
  // opens; plain mode's guard in the new window closes it.
  EXPECT_EQ(browser.NewWindow2().cancel, VARIANT_FALSE);
  const auto popupGuard = RegisteredGuard::AttachTo(popup);
  ASSERT_NE(popupGuard, nullptr);
  EXPECT_EQ(popup.OnToolBar(false), S_OK);
  EXPECT_EQ(popup.calls, (Texts{"Advise", "Quit"}));
  EXPECT_EQ(browser.BeforeNavigate2(L"http://ads.example/banner.htm").cancel, VARIANT_TRUE);
  EXPECT_EQ(browser.calls, (Texts{"Advise", "Quit"}));

  // Each notice is sent synchronously, so Tallyra has handled all of them.
  EXPECT_EQ(ValueBeside(window, L"拦截广告："), L"1");
  EXPECT_EQ(ValueBeside(window, L"拦截网址："), L"1");

  PostMessageW(window, WM_COMMAND, static_cast<WPARAM>(core::Action::ViewBrowsingHistory), 0);
  HWND viewer = WaitForTopWindow(tallyra.Id(), L"#32770",
                                 [](HWND found) { return WindowText(found) == L"IE访问历史"; });
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(ListBoxLines(viewer), std::vector<std::wstring>{L"http://news.example/today.htm"})
      << "the blocked address is counted, not listed";
  PostMessageW(GetDlgItem(viewer, browsertools::win32::kAddressList), WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(viewer); }));
}

}  // namespace
}  // namespace tallyra::e2e
