/*
 * Supplies the Windows host's program folder and the log-on name of the user running the process.
 */
#include "recstash/win32/Win32StoreHost.h"

#include <windows.h>

#include <lmcons.h>

#include <string>

#include "common/win32/ModulePath.h"
#include "common/win32/Wide.h"
#include "recstash/StoreError.h"

namespace tallyra::recstash::win32 {

std::filesystem::path Win32StoreHost::ProgramFolder() const {
  std::filesystem::path folder = tallyra::win32::ModuleFolder();
  // An empty folder is taken as a failed lookup and reported with the last system error's text.
  if (folder.empty()) throw StoreError(tallyra::win32::SystemErrorText(GetLastError()));
  return folder;
}

std::string Win32StoreHost::UserName() const {
  wchar_t name[UNLEN + 1];
  DWORD size = UNLEN + 1;
  // On success, size counts the terminating null, hence size - 1; a failure gives an empty name.
  if (!GetUserNameW(name, &size) || size == 0) return {};
  return tallyra::win32::FromWide(std::wstring_view(name, size - 1));
}

}  // namespace tallyra::recstash::win32
