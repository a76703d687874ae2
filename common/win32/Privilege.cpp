/*
 * Turns on one named privilege in the current process's token and returns 0 or the error code of
 * whichever step failed.
 */
#include "common/win32/Privilege.h"

#include "common/win32/Handles.h"

namespace tallyra::win32 {

DWORD EnablePrivilege(const wchar_t* name) {
  HANDLE rawToken = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &rawToken))
    return GetLastError();
  // From here the token handle is closed on every return, including the failure returns below.
  UniqueHandle token(rawToken);
  TOKEN_PRIVILEGES privileges{};
  privileges.PrivilegeCount = 1;
  privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
  if (!LookupPrivilegeValueW(nullptr, name, &privileges.Privileges[0].Luid)) return GetLastError();
  if (!AdjustTokenPrivileges(token.get(), FALSE, &privileges, 0, nullptr, nullptr))
    return GetLastError();
  // Succeeds without assigning when the user does not hold the privilege.
  return GetLastError() == ERROR_NOT_ALL_ASSIGNED ? ERROR_NOT_ALL_ASSIGNED : 0;
}

}  // namespace tallyra::win32
