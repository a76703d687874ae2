#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "common/Names.h"
#include "common/win32/Handles.h"
#include "tallyra/browsertools/win32/BrowsingHistoryDialog.h"
#include "tallyra/core/Action.h"
#include "tests/win32/browsertools/GuardNotices.h"
#include "tests/win32/common/ChildProcesses.h"
#include "tests/win32/ui/ScreenCapture.h"
#include "tests/win32/ui/TallyraProcess.h"

namespace tallyra::e2e {
namespace {

using namespace browsertools::win32;
using Lines = std::vector<std::wstring>;

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// For its life, the shell of the test's prefix opens http addresses by
// writing them into `record` instead of starting a browser.
class RecordingHttpHandler {
 public:
  explicit RecordingHttpHandler(const std::wstring& record) {
    HKEY key = nullptr;
    RegCreateKeyExW(HKEY_LOCAL_MACHINE, kCommandKey, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr,
                    &key, nullptr);
    key_.reset(key);
    wchar_t old[1024] = {};
    DWORD size = sizeof old;
    if (RegGetValueW(key, nullptr, nullptr, RRF_RT_REG_SZ, nullptr, old, &size) == ERROR_SUCCESS)
      old_ = old;
    Set(L"\"C:\\windows\\system32\\cmd.exe\" /c echo %1>\"" + record + L"\"");
  }
  ~RecordingHttpHandler() {
    if (old_)
      Set(*old_);
    else
      RegDeleteValueW(key_.get(), nullptr);
  }
  RecordingHttpHandler(const RecordingHttpHandler&) = delete;
  RecordingHttpHandler& operator=(const RecordingHttpHandler&) = delete;

 private:
  static constexpr const wchar_t* kCommandKey = L"Software\\Classes\\http\\shell\\open\\command";
  void Set(const std::wstring& command) {
    RegSetValueExW(key_.get(), nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                   static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
  }

  tallyra::win32::UniqueKey key_;
  std::optional<std::wstring> old_;
};

class HistoryViewer {
 public:
  explicit HistoryViewer(const TallyraProcess& tallyra)
      : tallyra_(tallyra),
        window_(WaitForTopWindow(tallyra.Id(), L"#32770",
                                 [](HWND found) { return WindowText(found) == L"IE访问历史"; })),
        list_(GetDlgItem(window_, kAddressList)),
        toolbar_(FindWindowExW(window_, nullptr, TOOLBARCLASSNAMEW, nullptr)) {}

  HWND Window() const { return window_; }
  bool Enabled(int button) const {
    return SendMessageW(toolbar_, TB_ISBUTTONENABLED, button, 0) != 0;
  }
  // A click on the row, as the mouse gives it. The pointer is put on the row
  // first: the list follows the real pointer between the press and the
  // release.
  void ClickRow(int row) const {
    const auto height = static_cast<int>(SendMessageW(list_, LB_GETITEMHEIGHT, 0, 0));
    POINT onRow{10, row * height + height / 2};
    const LPARAM point = MAKELPARAM(onRow.x, onRow.y);
    ClientToScreen(list_, &onRow);
    SetCursorPos(onRow.x, onRow.y);
    Sleep(100);
    PostMessageW(list_, WM_LBUTTONDOWN, MK_LBUTTON, point);
    PostMessageW(list_, WM_LBUTTONUP, 0, point);
  }
  void DoubleClickRow(int row) const {
    ClickRow(row);
    const auto height = static_cast<int>(SendMessageW(list_, LB_GETITEMHEIGHT, 0, 0));
    PostMessageW(list_, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(10, row * height + height / 2));
    PostMessageW(list_, WM_LBUTTONUP, 0, MAKELPARAM(10, row * height + height / 2));
  }
  // A toolbar button's click, as the toolbar reports it.
  void Press(int button) const {
    PostMessageW(window_, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                 reinterpret_cast<LPARAM>(toolbar_));
  }
  // The same, returning once the viewer has handled it.
  void PressAndWait(int button) const {
    SendMessageTimeoutW(window_, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                        reinterpret_cast<LPARAM>(toolbar_), SMTO_NORMAL, 10000, nullptr);
  }
  // The tooltip shown once the mouse rests `x` pixels into the toolbar. The
  // viewer is kept above the windows of tests running beside this one and
  // made active before each hover, the pointer comes from below the toolbar
  // each time, since a move to where it already is starts no hover, and a tip
  // missed on a busy machine is hovered for again.
  std::wstring HintAt(int x) const {
    constexpr UINT kKeepPlace = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    SetWindowPos(window_, HWND_TOPMOST, 0, 0, 0, 0, kKeepPlace);
    const auto hint = Hover(x);
    SetWindowPos(window_, HWND_NOTOPMOST, 0, 0, 0, 0, kKeepPlace);
    return hint;
  }
  // The text of the message box the viewer shows, closed with OK.
  std::wstring AnswerMessage() const {
    HWND box = WaitForTopWindow(tallyra_.Id(), L"#32770", [this](HWND found) {
      return GetWindow(found, GW_OWNER) == window_;
    });
    return box ? AnswerWithOk(box) : L"(no message)";
  }

 private:
  std::wstring Hover(int x) const {
    RECT bar{};
    GetWindowRect(toolbar_, &bar);
    std::wstring text;
    auto shown = [&text](HWND tip) {
      if (!IsWindowVisible(tip)) return false;
      // Another process's window answers WM_GETTEXT only when asked by message.
      wchar_t buffer[256] = {};
      SendMessageW(tip, WM_GETTEXT, std::size(buffer), reinterpret_cast<LPARAM>(buffer));
      text = buffer;
      return !text.empty();
    };
    for (int attempt = 0; attempt < 5; ++attempt) {
      // The toolbar's tips show only while its window is the active one, and
      // a test running beside this one may have activated its own.
      SetForegroundWindow(window_);
      SetCursorPos(bar.left + x, bar.bottom + 40);
      Sleep(300);
      SetCursorPos(bar.left + x, (bar.top + bar.bottom) / 2);
      for (int waited = 0; waited < 8000; waited += 100) {
        if (FindTopWindow(tallyra_.Id(), TOOLTIPS_CLASSW, shown)) return text;
        Sleep(100);
      }
    }
    return L"(no hint)";
  }

  const TallyraProcess& tallyra_;
  HWND window_;
  HWND list_;
  HWND toolbar_;
};

TEST(HistoryViewerEndToEndTest,
     VisitedAddressesAreListedCopiedOpenedDeletedAndAddedToTheBlacklist) {
  const std::wstring folder = FreshProgramFolder();
  const std::filesystem::path blacklist = std::filesystem::path(folder) / L"url.txt";
  TallyraProcess tallyra(folder);
  HWND window = tallyra.MainWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(ShowByHotKey(window));
  const auto tag = static_cast<ULONG_PTR>(names::kGuardNoticeTag);
  // 例子.cn/页 in GBK, as the guard sends it on a Simplified Chinese system.
  const std::string gbkAddress = "http://\xC0\xFD\xD7\xD3.cn/\xD2\xB3";
  for (const std::string& address :
       {std::string("http://ads.example.cn/banner"), gbkAddress,
        std::string("HTTP://ADS.example.cn/BANNER"), std::string("http://b.cn/")})
    ASSERT_EQ(SendCopyData(window, tag, address + '\0'), TRUE);

  const auto viewHistory = static_cast<WPARAM>(core::Action::ViewBrowsingHistory);
  PostMessageW(window, WM_COMMAND, viewHistory, 0);
  HistoryViewer viewer(tallyra);
  ASSERT_NE(viewer.Window(), nullptr);
  EXPECT_EQ(GetWindow(viewer.Window(), GW_OWNER), window);
  EXPECT_FALSE(IsWindowEnabled(window));  // modal
  // Asked again (the tray menu still answers), it has no second viewer.
  DWORD_PTR answered = 0;
  EXPECT_NE(SendMessageTimeoutW(window, WM_COMMAND, viewHistory, 0, SMTO_NORMAL, 10000, &answered),
            0);
  int viewers = 0;
  EnumWindows(
      [](HWND found, LPARAM count) {
        if (WindowText(found) == L"IE访问历史") ++*reinterpret_cast<int*>(count);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&viewers));
  EXPECT_EQ(viewers, 1);
  RECT client{};
  GetClientRect(viewer.Window(), &client);
  EXPECT_EQ(client.right, 492);
  EXPECT_EQ(client.bottom, 360);
  EXPECT_EQ(ListBoxLines(viewer.Window()),
            (Lines{L"http://ads.example.cn/banner", L"http://例子.cn/页", L"http://b.cn/"}));
  EXPECT_TRUE(viewer.Enabled(kRefreshButton));
  for (int button : {kCopyButton, kDeleteButton, kAddToBlacklistButton})
    EXPECT_FALSE(viewer.Enabled(button)) << button;

  EXPECT_EQ(viewer.HintAt(8), L"刷新列表");
  // A click lost to a window of a test running beside this one is made again.
  bool selected = false;
  for (int attempt = 0; attempt < 5 && !selected; ++attempt) {
    viewer.ClickRow(1);
    for (int waited = 0; waited < 5000 && !selected; waited += 100) {
      selected = viewer.Enabled(kAddToBlacklistButton);
      if (!selected) Sleep(100);
    }
  }
  ASSERT_TRUE(selected);
  EXPECT_TRUE(viewer.Enabled(kCopyButton));
  EXPECT_TRUE(viewer.Enabled(kDeleteButton));
  SaveScreenshot(L"browsing-history");

  viewer.PressAndWait(kCopyButton);
  EXPECT_EQ(test::ClipboardText(), L"http://例子.cn/页");

  viewer.Press(kAddToBlacklistButton);
  EXPECT_EQ(viewer.AnswerMessage(), L"添加成功.");
  EXPECT_EQ(FileBytes(blacklist), "\xC0\xFD\xD7\xD3.cn/\xD2\xB3\r\n");
  viewer.Press(kAddToBlacklistButton);
  EXPECT_EQ(viewer.AnswerMessage(), L"添加失败,当前网址已存在于黑名单中.");
  EXPECT_EQ(FileBytes(blacklist), "\xC0\xFD\xD7\xD3.cn/\xD2\xB3\r\n");

  // Deleted here, it is gone from the list; a refresh shows what came since.
  viewer.PressAndWait(kDeleteButton);
  ASSERT_EQ(ListBoxLines(viewer.Window()).size(), 2u);
  ASSERT_EQ(SendCopyData(window, tag, std::string("http://new.cn/") + '\0'), TRUE);
  EXPECT_EQ(ListBoxLines(viewer.Window()).size(), 2u);
  viewer.PressAndWait(kRefreshButton);
  EXPECT_EQ(ListBoxLines(viewer.Window()),
            (Lines{L"http://ads.example.cn/banner", L"http://b.cn/", L"http://new.cn/"}));

  const std::filesystem::path opened = std::filesystem::path(folder) / L"opened.txt";
  {
    RecordingHttpHandler browser(opened.wstring());
    viewer.DoubleClickRow(1);
    EXPECT_TRUE(WaitUntil([&] { return FileBytes(opened) == "http://b.cn/\r\n"; }))
        << FileBytes(opened);
  }

  // Esc closes it.
  PostMessageW(GetDlgItem(viewer.Window(), kAddressList), WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(viewer.Window()); }));
  EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(window) != FALSE; }));
}

}  // namespace
}  // namespace tallyra::e2e
