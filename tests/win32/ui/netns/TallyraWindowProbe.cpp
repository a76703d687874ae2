// Looks at the running Tallyra.exe through its windows, for
// tallyra-netns-e2e.sh, which changes the network around it:
//   window      waits for the main window and shows it (its creation has run)
//   wait TEXT   waits until the main window's labels show TEXT
//   popup       hovers the tray icon and prints the status pop-up's text
//   page N      shows page N (0 link information ... 4 task plan) and prints
//               the window's frame as "<width>x<height>+<x>+<y>"
//   arm-traffic DIRECTION COMPARISON KILOBYTES
//               arms on the page "任务计划" a traffic task (direction and
//               comparison by their item, one minute) with the action
//               "弹出MSN样式提示窗口"
//   alert TEXT  waits (three minutes at most) for the notification pop-up
//               that says TEXT, prints its frame, then its whole text
//   guard 1|0   waits until the browser guard's class is registered (1) or
//               not (0)
//   answers SECONDS
//               sends the main window a message every 100 ms for SECONDS
//               seconds; fails when one is not answered within a second
//   log         prints the event log's lines, newest first
//   end         ends the Windows session and waits for Tallyra.exe to exit
// Exit code 0 when done, 1 when a wait ran out, 2 for a wrong command line.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "common/Names.h"
#include "common/win32/Handles.h"
#include "common/win32/Wide.h"
#include "tallyra/core/Action.h"
#include "tallyra/tasks/win32/TaskPlanPage.h"
#include "tallyra/ui/win32/TrayIcon.h"
#include "tests/win32/ui/TallyraProcess.h"

namespace {

using namespace tallyra;
using namespace tallyra::e2e;

constexpr wchar_t kPopupClass[] = L"TallyraPopup";
constexpr wchar_t kStatusLine[] = L"当前发送";
// The pop-up's text is rebuilt every second while it is shown.
constexpr DWORD kRefreshedMs = 2500;

HWND MainWindow() {
  HWND window = nullptr;
  WaitUntil([&] {
    return (window = FindWindowW(win32::ToWide(names::kMainWindowClass).c_str(), nullptr)) !=
           nullptr;
  });
  return window;
}

void Print(const std::wstring& text) {
  std::string utf8 = win32::FromWide(text);
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
  std::fputs("\n", stdout);
  std::fflush(stdout);
}

int StatusPopup(HWND window) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  // What the notification area reports when the cursor enters the icon.
  PostMessageW(window, ui::win32::TrayIcon::kCallbackMessage, 0, WM_MOUSEMOVE);
  HWND popup = WaitForTopWindow(process, kPopupClass, [](HWND window) {
    return IsWindowVisible(window) && WindowText(window).find(kStatusLine) != std::wstring::npos;
  });
  if (!popup) {
    std::fputs("no status pop-up\n", stderr);
    return 1;
  }
  Sleep(kRefreshedMs);
  Print(WindowText(popup));
  return 0;
}

void PrintFrame(HWND window) {
  RECT frame{};
  GetWindowRect(window, &frame);
  Print(std::to_wstring(frame.right - frame.left) + L"x" +
        std::to_wstring(frame.bottom - frame.top) + L"+" + std::to_wstring(frame.left) + L"+" +
        std::to_wstring(frame.top));
}

HWND VisiblePage(HWND window, int index) {
  struct Search {
    const wchar_t* className;
    HWND found;
  } search{index == 4 ? tasks::win32::kTaskPlanPageClass : nullptr, nullptr};
  if (!search.className) return window;  // the other pages have no class of their own
  EnumChildWindows(
      window,
      [](HWND child, LPARAM param) {
        auto& search = *reinterpret_cast<Search*>(param);
        wchar_t name[64] = {};
        GetClassNameW(child, name, 64);
        if (lstrcmpW(name, search.className) != 0) return TRUE;
        search.found = child;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found && IsWindowVisible(search.found) ? search.found : nullptr;
}

int ShowPage(HWND window, int index) {
  const auto command = static_cast<WPARAM>(core::PageAction(index));
  // Asked again until the page shows: the window may not be ready yet.
  const bool shown = WaitUntil([&] {
    PostMessageW(window, WM_COMMAND, command, 0);
    Sleep(300);
    return VisiblePage(window, index) != nullptr;
  });
  if (!shown) return 1;
  Sleep(1000);  // its first paint
  PrintFrame(window);
  return 0;
}

int ArmTrafficTask(HWND window, int direction, int comparison, const std::wstring& kilobytes) {
  using namespace tasks::win32;
  if (ShowPage(window, 4) != 0) return 1;
  HWND page = VisiblePage(window, 4);
  auto item = [page](int id) { return GetDlgItem(page, id); };
  auto checked = [&](int id) { return SendMessageW(item(id), BM_GETCHECK, 0, 0) == BST_CHECKED; };
  auto choose = [&](int id, int index) {
    SendMessageW(item(id), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(item(id)));
  };
  PostMessageW(item(kConditionItem + 1), BM_CLICK, 0, 0);
  if (!WaitUntil([&] { return IsWindowVisible(item(kDurationBox)) != FALSE; })) return 1;
  PostMessageW(item(kActionItem + 4), BM_CLICK, 0, 0);
  if (!WaitUntil([&] { return checked(kActionItem + 4); })) return 1;
  choose(kDirectionBox, direction);
  choose(kComparisonBox, comparison);
  SendMessageW(item(kThresholdEdit), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(kilobytes.c_str()));
  PostMessageW(item(kArmButton), BM_CLICK, 0, 0);
  if (!WaitUntil([&] { return IsWindowEnabled(item(kDisarmButton)) != FALSE; })) {
    std::fputs("the task was not armed\n", stderr);
    return 1;
  }
  Print(DialogText(page));
  return 0;
}

int NotificationPopup(HWND window, const std::wstring& text) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  HWND popup = nullptr;
  for (int attempt = 0; attempt < 3 && !popup; ++attempt) {
    popup = WaitForTopWindow(process, kPopupClass, [&](HWND window) {
      return IsWindowVisible(window) && WindowText(window).find(text) != std::wstring::npos;
    });
  }
  if (!popup) {
    std::fputs("no notification pop-up\n", stderr);
    return 1;
  }
  Sleep(1500);  // risen to its place
  PrintFrame(popup);
  Print(WindowText(popup));
  return 0;
}

int EndSession(HWND window) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  win32::UniqueHandle handle(OpenProcess(SYNCHRONIZE, FALSE, process));
  DWORD_PTR result = 0;
  SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, 0, SMTO_NORMAL, 60000, &result);
  SendMessageTimeoutW(window, WM_ENDSESSION, TRUE, 0, SMTO_NORMAL, 60000, &result);
  if (!handle || WaitForSingleObject(handle.get(), 60000) != WAIT_OBJECT_0) {
    std::fputs("Tallyra.exe did not exit\n", stderr);
    return 1;
  }
  return 0;
}

int Answers(HWND window, int seconds) {
  const ULONGLONG end = GetTickCount64() + 1000ULL * static_cast<ULONGLONG>(seconds);
  ULONGLONG longest = 0;
  int answered = 0;
  while (GetTickCount64() < end) {
    const ULONGLONG sent = GetTickCount64();
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &result)) {
      Print(L"the main window did not answer within a second, after " + std::to_wstring(answered) +
            L" answers");
      return 1;
    }
    longest = std::max(longest, GetTickCount64() - sent);
    ++answered;
    Sleep(100);
  }
  Print(L"answered " + std::to_wstring(answered) + L" messages, the slowest in " +
        std::to_wstring(longest) + L" ms");
  return 0;
}

int GuardRegistered(bool expected) {
  const std::wstring key = L"CLSID\\" + win32::ToWide(names::kGuardClsid);
  const bool reached = WaitUntil([&] {
    HKEY opened = nullptr;
    const bool registered =
        RegOpenKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &opened) == ERROR_SUCCESS;
    if (registered) RegCloseKey(opened);
    return registered == expected;
  });
  if (reached) return 0;
  Print(std::wstring(L"the guard's class is still ") + (expected ? L"missing" : L"registered"));
  return 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  _setmode(_fileno(stdout), _O_BINARY);  // plain line ends for the script
  if (argc < 2) return 2;
  const std::wstring command = argv[1];
  HWND window = MainWindow();
  if (!window) {
    std::fputs("no main window\n", stderr);
    return 1;
  }
  if (command == L"window") return ShowByHotKey(window) ? 0 : 1;
  if (command == L"wait" && argc == 3) {
    const std::wstring text = argv[2];
    if (WaitUntil([&] { return DialogText(window).find(text) != std::wstring::npos; })) return 0;
    Print(L"the main window shows: " + DialogText(window));
    return 1;
  }
  if (command == L"popup") return StatusPopup(window);
  if (command == L"page" && argc == 3) return ShowPage(window, _wtoi(argv[2]));
  if (command == L"arm-traffic" && argc == 5)
    return ArmTrafficTask(window, _wtoi(argv[2]), _wtoi(argv[3]), argv[4]);
  if (command == L"alert" && argc == 3) return NotificationPopup(window, argv[2]);
  if (command == L"guard" && argc == 3) return GuardRegistered(argv[2] == std::wstring(L"1"));
  if (command == L"answers" && argc == 3) return Answers(window, _wtoi(argv[2]));
  if (command == L"log") {
    for (const std::wstring& line : ListBoxLines(window)) Print(line);
    return 0;
  }
  if (command == L"end") return EndSession(window);
  return 2;
}
