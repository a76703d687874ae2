// The real Pagewarden.dll inside a browser of the test's own: registered in
// the test prefix, created through COM, attached to a HostBrowser site and
// fed the browser's events, reporting to a main-window double.
#include <windows.h>

#include <gtest/gtest.h>

#include <wrl/client.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/win32/Handles.h"
#include "tests/win32/common/TempFolder.h"
#include "tests/win32/pagewarden/GuardExports.h"
#include "tests/win32/pagewarden/HostBrowser.h"
#include "tests/win32/pagewarden/HostDesktop.h"

namespace tallyra::pagewarden::testing {
namespace {

using Microsoft::WRL::ComPtr;
using Texts = std::vector<std::string>;

// The class the library registers and each Attach creates through CoCreateInstance.
constexpr CLSID kGuardClassId{
    0x6B1E39A4, 0x27C5, 0x4F0D, {0xB8, 0x3E, 0x5D, 0x90, 0xC2, 0xA7, 0xE6, 0x14}};

// COM is set up and the library loaded and registered once per suite; each test gets its own temp
// folder as install dir, a main-window double and three browser doubles, and every guard it
// attaches is withdrawn from its site at the end.
class GuardHost : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    library_ = LoadLibraryW(L"Pagewarden.dll");
    ASSERT_TRUE(library_) << "Pagewarden.dll beside the test";
    // Registration must succeed before any test can create the guard through COM.
    ASSERT_EQ(CallGuardExport(library_, "DllRegisterServer"), S_OK);
  }
  static void TearDownTestSuite() {
    // Unregistered while the library is still loaded, then freed, then COM closed: set-up in
    // reverse.
    EXPECT_EQ(CallGuardExport(library_, "DllUnregisterServer"), S_OK);
    FreeLibrary(library_);
    CoUninitialize();
  }

  void SetUp() override {
    installDir = folder.Path() + "\\";
    // Tests start with a main window; some reset it to act as if the program were not running.
    mainWindow.emplace();
  }
  void TearDown() override {
    // Withdrawing each site makes the guard disconnect and release its browser before the
    // HostBrowser members are destroyed.
    for (auto& guard : attached) guard->SetSite(nullptr);
  }

  // A guard for a new browser window, as the browser makes one.
  ComPtr<IObjectWithSite> Attach(HostBrowser& window, HRESULT expected = S_OK) {
    ComPtr<IObjectWithSite> guard;
    EXPECT_EQ(CoCreateInstance(kGuardClassId, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&guard)),
              S_OK);
    // A failed creation was already reported; the null guard is returned without a site.
    if (!guard) return guard;
    EXPECT_EQ(guard->SetSite(static_cast<IWebBrowser2*>(&window)), expected);
    // Kept even when SetSite is expected to fail, so TearDown withdraws it too.
    attached.push_back(guard);
    return guard;
  }

  // The guard reads these when it attaches, so a change affects only guards attached afterwards.
  void Switches(unsigned switches) { programKey.Set(installDir, switches); }
  void WriteBlacklist(const std::string& bytes) {
    // Binary, so the \r\n line ends reach the guard unchanged.
    std::ofstream(folder.File("url.txt"), std::ios::binary) << bytes;
  }

  static inline HMODULE library_ = nullptr;
  tallyra::win32::TempFolder folder;
  std::string installDir;
  ProgramKeyDouble programKey;
  // Optional so a test can take the main window away and bring it back.
  std::optional<MainWindowDouble> mainWindow;
  HostBrowser window;
  // Passed as the frame of a navigation; a blocked address quits it rather than window.
  HostBrowser frame;
  HostBrowser otherWindow;
  std::vector<ComPtr<IObjectWithSite>> attached;
};

TEST_F(GuardHost, AWindowOpenedBeforeTheMainProgramStaysUnguarded) {
  Switches(kBlockUrl | kBlockAd | kAdvBlockAd);
  // Without a main window the guard sets up no event connection at all.
  mainWindow.reset();
  Attach(otherWindow);
  EXPECT_EQ(otherWindow.calls, Texts{}) << "no event connection without the main window";

  mainWindow.emplace();
  Attach(window);
  EXPECT_EQ(window.calls, Texts{"Advise"});
  // A guard attached after the main window returns is advised and reports each navigation's
  // address.
  EXPECT_EQ(window.BeforeNavigate2(L"http://later.example/").cancel, VARIANT_FALSE);
  EXPECT_EQ(mainWindow->TakeTexts(), Texts{"http://later.example/"});
}

TEST_F(GuardHost, NoticesToAMainWindowThatHasGoneAreLost) {
  Switches(kBlockUrl);
  WriteBlacklist("ads\r\n");
  Attach(window);
  mainWindow.reset();
  // Navigation and blocking still work; only the reports go nowhere.
  EXPECT_EQ(window.BeforeNavigate2(L"http://news.example/").result, S_OK);
  auto blocked = window.BeforeNavigate2(L"http://ads.example/");
  EXPECT_EQ(blocked.result, S_OK);
  EXPECT_EQ(blocked.cancel, VARIANT_TRUE) << "the guard still blocks by its switches";
}

TEST_F(GuardHost, BlacklistedAddressesAreCancelledClosedAndReportedAsTwoOnly) {
  Switches(kBlockUrl);
  // A typed keyword, an empty line and a keyword from the browsing history.
  WriteBlacklist("ads\r\n\r\nexample.com/news\r\n");
  Attach(window);
  struct Case {
    const wchar_t* address;
    bool blocked;
  };
  // Matching is case-sensitive and by substring: "ADS.example" passes, "example.com/new" is not
  // caught by the longer keyword, and the empty line blocks nothing.
  for (auto [address, blocked] :
       {Case{L"http://ADS.example/", false}, Case{L"http://ads.example/", true},
        Case{L"http://example.com/news", true}, Case{L"http://example.com/news/today.htm", true},
        Case{L"http://example.com/new", false}, Case{L"http://plain.example/", false}}) {
    // Cleared for each case so only this navigation's Quit is seen.
    frame.calls.clear();
    auto fired = window.BeforeNavigate2(address, &frame);
    EXPECT_EQ(fired.result, S_OK);
    EXPECT_EQ(fired.cancel, blocked ? VARIANT_TRUE : VARIANT_FALSE) << address;
    // A blocked navigation quits the frame it was made in and is reported as "2" instead of the
    // address.
    EXPECT_EQ(frame.calls, blocked ? Texts{"Quit"} : Texts{}) << address;
    // Narrows by keeping each character's low byte, enough for these ASCII addresses.
    auto visit = std::string(address, address + wcslen(address));
    EXPECT_EQ(mainWindow->TakeTexts(), blocked ? Texts{"2"} : Texts{visit});
  }
  EXPECT_EQ(window.calls, Texts{"Advise"}) << "the frame's window is not closed";
}

TEST_F(GuardHost, AnEditOfTheBlacklistCountsAtTheNextNavigation) {
  Switches(kBlockUrl);
  WriteBlacklist("ads\r\n");
  Attach(window);
  EXPECT_EQ(window.BeforeNavigate2(L"http://news.example/").cancel, VARIANT_FALSE);
  // The list is read again at each navigation, so the added keyword blocks the next one.
  WriteBlacklist("ads\r\nnews\r\n");
  EXPECT_EQ(window.BeforeNavigate2(L"http://news.example/").cancel, VARIANT_TRUE);
  // With url.txt gone nothing is blocked.
  std::remove(folder.File("url.txt").c_str());
  EXPECT_EQ(window.BeforeNavigate2(L"http://news.example/").cancel, VARIANT_FALSE);
  EXPECT_EQ(mainWindow->TakeTexts(), (Texts{"http://news.example/", "2", "http://news.example/"}));
}

TEST_F(GuardHost, OnlyHttpAddressesAreReportedAsWholeAnsiTexts) {
  Switches(kNoSwitch);
  Attach(window);
  // Only the two http addresses are reported, the scheme matched regardless of case; https, ftp
  // and about: are not.
  for (const wchar_t* address :
       {L"HTTP://Example.COM/Index.htm", L"https://secure.example/", L"ftp://files.example/",
        L"about:blank", L"http://\u4F8B\u5B50.cn/\u8DEF\u5F84"})
    EXPECT_EQ(window.BeforeNavigate2(address).cancel, VARIANT_FALSE);
  ASSERT_EQ(mainWindow->notices.size(), 2u);
  // dwData 12, the text in the ANSI code page (GBK) with its NUL.
  EXPECT_EQ(mainWindow->notices[0].tag, 12u);
  // 28 characters plus the NUL: 29 bytes.
  EXPECT_EQ(mainWindow->notices[0].bytes, std::string("HTTP://Example.COM/Index.htm", 29));
  EXPECT_EQ(mainWindow->notices[1].tag, 12u);
  EXPECT_EQ(mainWindow->notices[1].bytes,
            std::string("http://\xC0\xFD\xD7\xD3.cn/\xC2\xB7\xBE\xB6", 20));
}

TEST_F(GuardHost, PlainModeClosesAWindowThatHidesItsToolbar) {
  Switches(kBlockAd);
  Attach(window);
  // Showing the toolbar does nothing; hiding it makes the guard quit that window and report "1".
  EXPECT_EQ(window.OnToolBar(true), S_OK);
  EXPECT_EQ(window.calls, Texts{"Advise"});
  EXPECT_EQ(window.OnToolBar(false), S_OK);
  EXPECT_EQ(window.calls, (Texts{"Advise", "Quit"}));
  EXPECT_EQ(mainWindow->TakeTexts(), Texts{"1"});
}

TEST_F(GuardHost, ASwitchTurnedOnLaterCountsOnlyForWindowsOpenedAfterwards) {
  Switches(kNoSwitch);
  Attach(window);
  // Switches are read when a guard attaches, so this guard keeps the empty set.
  Switches(kBlockAd);
  EXPECT_EQ(window.OnToolBar(false), S_OK);
  EXPECT_EQ(window.calls, Texts{"Advise"});

  Attach(otherWindow);
  EXPECT_EQ(otherWindow.OnToolBar(false), S_OK);
  EXPECT_EQ(otherWindow.calls, (Texts{"Advise", "Quit"}));
  EXPECT_EQ(mainWindow->TakeTexts(), Texts{"1"});
}

// A visible window of the given class at a place of the screen, for the
// cursor to rest on.
class ScreenWindow {
 public:
  // Registers the class, ignoring a failed repeat registration, and opens a topmost 200 by 200
  // popup at (left, 100), pumping messages so it is on screen.
  ScreenWindow(const wchar_t* className, int left) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = className;
    RegisterClassW(&windowClass);
    window_.reset(CreateWindowExW(WS_EX_TOPMOST, className, L"", WS_POPUP | WS_VISIBLE, left, 100,
                                  200, 200, nullptr, nullptr, windowClass.hInstance, nullptr));
    Pump();
  }
  void PutCursorOnIt() const {
    RECT area{};
    GetWindowRect(window_.get(), &area);
    // The window's center: for left 100 that is (200, 200).
    SetCursorPos((area.left + area.right) / 2, (area.top + area.bottom) / 2);
    Pump();
  }
  static void Pump() {
    // Dispatches everything queued for this thread so new windows and sent input take effect.
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }

 private:
  tallyra::win32::UniqueWindow window_;
};

// The user's hand: a mouse button or a key held down while it lives.
class Held {
 public:
  // Presses on construction and releases on destruction, so a scope is the time it is held.
  explicit Held(WORD key) : key_(key) { Send(false); }
  ~Held() {
    Send(true);
    // Forget that it was pressed, so the next query sees nothing.
    GetAsyncKeyState(key_);
  }

 private:
  void Send(bool up) {
    INPUT input{};
    if (key_ == VK_LBUTTON) {
      input.type = INPUT_MOUSE;
      input.mi.dwFlags = up ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_LEFTDOWN;
    } else {
      input.type = INPUT_KEYBOARD;
      input.ki.wVk = key_;
      input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key_, MAPVK_VK_TO_VSC));
      input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    }
    // Pumped after sending so the input is processed before the guard checks the state.
    SendInput(1, &input, sizeof input);
    ScreenWindow::Pump();
  }
  WORD key_;
};

TEST_F(GuardHost, SmartModeOpensANewWindowOnlyForAClickOrShiftOverAPage) {
  Switches(kAdvBlockAd);
  Attach(window);
  ScreenWindow page(L"Internet Explorer_Server", 100);
  ScreenWindow elsewhere(L"Shell_TrayWnd", 400);
  // Reading each state once clears any earlier press, so only what this test holds counts.
  GetAsyncKeyState(VK_LBUTTON);
  GetAsyncKeyState(VK_SHIFT);

  page.PutCursorOnIt();
  // With nothing held, a new window over the page is one the page opened: cancelled and reported
  // as "1".
  EXPECT_EQ(window.NewWindow2().cancel, VARIANT_TRUE) << "opened by the page itself";
  EXPECT_EQ(mainWindow->TakeTexts(), Texts{"1"});
  {
    Held click(VK_LBUTTON);
    EXPECT_EQ(window.NewWindow2().cancel, VARIANT_FALSE) << "a click on the page";
  }
  {
    Held shift(VK_SHIFT);
    EXPECT_EQ(window.NewWindow2().cancel, VARIANT_FALSE) << "Shift over the page";
  }
  EXPECT_EQ(mainWindow->TakeTexts(), Texts{});

  // The same click with the cursor over another class of window does not let a window open.
  elsewhere.PutCursorOnIt();
  {
    Held click(VK_LBUTTON);
    EXPECT_EQ(window.NewWindow2().cancel, VARIANT_TRUE) << "a click elsewhere";
  }
  EXPECT_EQ(mainWindow->TakeTexts(), Texts{"1"});
}

TEST_F(GuardHost, WithdrawingTheSiteDisconnectsTheSinkAndGivesTheSiteBack) {
  Switches(kNoSwitch);
  auto guard = Attach(window);
  // The guard holds references to the browser while it is sited.
  EXPECT_GT(window.ForeignReferences(), 0u) << "the kept site is held";
  EXPECT_EQ(guard->SetSite(nullptr), S_OK);
  EXPECT_EQ(window.calls, (Texts{"Advise", "Unadvise 41"}));
  EXPECT_FALSE(window.Advised());
  EXPECT_EQ(window.ForeignReferences(), 0u);
  ComPtr<IUnknown> site;
  // Once withdrawn there is no site to return, and GetSite fails with E_FAIL.
  EXPECT_EQ(guard->GetSite(IID_PPV_ARGS(&site)), E_FAIL);
}

TEST_F(GuardHost, ASiteWithoutTheEventConnectionIsRefused) {
  Switches(kNoSwitch);
  window.offerConnectionPoint = false;
  // Without a connection point the guard refuses the site with E_POINTER and calls nothing on it.
  Attach(window, E_POINTER);
  EXPECT_EQ(window.calls, Texts{});
}

TEST_F(GuardHost, EventsItDoesNotHandleOrCannotReadAreAnsweredSOk) {
  Switches(kBlockUrl | kBlockAd | kAdvBlockAd);
  Attach(window);
  ComPtr<IDispatch> sink;
  // The guard itself is the event sink, reached as IDispatch.
  ASSERT_EQ(attached.back().As(&sink), S_OK);
  VARIANT wrongType;
  V_VT(&wrongType) = VT_I4;
  V_I4(&wrongType) = 0;
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  DISPPARAMS oneInteger{&wrongType, nullptr, 1, 0};
  // Each id is invoked with no arguments and with one argument of the wrong type; every call must
  // return S_OK.
  for (DISPID id : {250, 251, 255, 102, 999}) {
    EXPECT_EQ(sink->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr),
              S_OK);
    EXPECT_EQ(
        sink->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &oneInteger, nullptr, nullptr, nullptr),
        S_OK);
  }
  // None of those calls closed a window or reported anything.
  EXPECT_EQ(window.calls, Texts{"Advise"});
  EXPECT_EQ(mainWindow->TakeTexts(), Texts{});
}

}  // namespace
}  // namespace tallyra::pagewarden::testing
