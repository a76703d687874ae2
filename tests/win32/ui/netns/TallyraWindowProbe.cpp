// Looks at the running Tallyra.exe through its windows, for
// tallyra-netns-e2e.sh, which changes the network around it:
//   window      waits for the main window and shows it (its creation has run)
//   wait TEXT   waits until the main window's labels show TEXT
//   popup       hovers the tray icon and prints the status pop-up's text
//   end         ends the Windows session and waits for Tallyra.exe to exit
// Exit code 0 when done, 1 when a wait ran out, 2 for a wrong command line.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "common/Names.h"
#include "common/win32/Handles.h"
#include "common/win32/Wide.h"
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
  if (command == L"end") return EndSession(window);
  return 2;
}
