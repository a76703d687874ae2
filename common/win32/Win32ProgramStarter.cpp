/*
 * Starts a program maximized with one argument and closes the returned handles without waiting for
 * the child.
 */
#include "common/win32/Win32ProgramStarter.h"

#include <string>

#include "common/win32/Handles.h"
#include "common/win32/Wide.h"

namespace tallyra::win32 {

bool Win32ProgramStarter::StartMaximized(std::string_view program, std::string_view argument) {
  const std::wstring application = ToWide(program);
  // A path cannot contain a quote, so quoting it whole is enough.
  std::wstring commandLine = L"\"" + application + L"\" " + ToWide(argument);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWMAXIMIZED;
  PROCESS_INFORMATION process{};
  // The program is named on its own, so no path search happens. For C:\A B\x.exe and f.txt the
  // command line is "C:\A B\x.exe" f.txt. The buffer is passed mutable because CreateProcessW may
  // write into it.
  if (!CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &process))
    return false;
  const UniqueHandle thread(process.hThread), child(process.hProcess);
  return true;
}

}  // namespace tallyra::win32
