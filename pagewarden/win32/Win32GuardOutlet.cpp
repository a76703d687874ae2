#include "pagewarden/win32/Win32GuardOutlet.h"

#include <string>

#include "common/Names.h"

namespace tallyra::pagewarden::win32 {
namespace {
// A main program that does not answer for this long is taken as hung, so it
// cannot freeze the browser window that reports to it.
constexpr UINT kNoticeTimeoutMs = 5000;
}  // namespace

void Win32GuardOutlet::SendNotice(std::string_view ansiText) {
  std::string text(ansiText);  // with its NUL
  COPYDATASTRUCT data{};
  data.dwData = names::kGuardNoticeTag;
  data.cbData = static_cast<DWORD>(text.size() + 1);
  data.lpData = text.data();
  DWORD_PTR result = 0;
  // The answer does not matter, and a notice to a window that is gone is lost.
  SendMessageTimeoutA(mainWindow_, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                      SMTO_NORMAL | SMTO_ABORTIFHUNG, kNoticeTimeoutMs, &result);
}

void Win32GuardOutlet::Beep() { MessageBeep(0); }

HWND FindMainWindow() {
  return FindWindowA(std::string(names::kMainWindowClass).c_str(),
                     std::string(names::kTitle).c_str());
}

}  // namespace tallyra::pagewarden::win32
