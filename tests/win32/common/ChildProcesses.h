#pragma once
// Processes a test starts itself, the only ones a test may end, and the
// clipboard's text.

#include <windows.h>

#include <string>

#include "common/win32/Handles.h"

namespace tallyra::test {

// "cmd.exe /c exit 7", created suspended so it stays until it is ended.
struct SuspendedChild {
  SuspendedChild() {
    wchar_t commandLine[] = L"cmd.exe /c exit 7";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(nullptr, commandLine, nullptr, nullptr, FALSE,
                        CREATE_SUSPENDED | CREATE_NO_WINDOW, nullptr, nullptr, &startup, &info))
      return;
    process.reset(info.hProcess);
    thread.reset(info.hThread);
    id = info.dwProcessId;
  }
  ~SuspendedChild() {
    if (process && WaitForSingleObject(process.get(), 0) == WAIT_TIMEOUT)
      TerminateProcess(process.get(), 1);
  }
  SuspendedChild(const SuspendedChild&) = delete;
  SuspendedChild& operator=(const SuspendedChild&) = delete;

  tallyra::win32::UniqueHandle process;
  tallyra::win32::UniqueHandle thread;
  DWORD id = 0;
};

// The clipboard's Unicode text; empty when it has none or cannot be opened
// within two seconds (Wine's bridge to the X selection holds it a moment
// after every change).
inline std::wstring ClipboardText() {
  std::wstring text;
  const ULONGLONG giveUp = GetTickCount64() + 2000;
  while (!OpenClipboard(nullptr)) {
    if (GetTickCount64() >= giveUp) return text;
    Sleep(10);
  }
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = chars;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

}  // namespace tallyra::test
