/*
 * Answers the main window's two system questions: the computer's DNS host name and ending the
 * process at once.
 */
#include "tallyra/ui/win32/SystemParts.h"

#include <windows.h>

#include "common/win32/Wide.h"

namespace tallyra::ui::win32 {

std::string SystemParts::LocalHostName() {
  wchar_t name[256];
  DWORD size = static_cast<DWORD>(std::size(name));
  // size goes in as the buffer's capacity and comes back as the characters written; on failure the
  // name is empty.
  if (!GetComputerNameExW(ComputerNameDnsHostname, name, &size)) return {};
  return tallyra::win32::FromWide(std::wstring_view(name, size));
}

// Ends with exit code 0 and runs no destructors or exit handlers.
void SystemParts::TerminateProcessNow() { TerminateProcess(GetCurrentProcess(), 0); }

}  // namespace tallyra::ui::win32
