#include "tallyra/timesync/win32/Win32ClockSetter.h"

#include <windows.h>

#include "common/win32/Handles.h"

namespace tallyra::timesync::win32 {
namespace {

ClockSetResult Refusal(DWORD error) {
  const bool notPermitted = error == ERROR_PRIVILEGE_NOT_HELD || error == ERROR_NOT_ALL_ASSIGNED ||
                            error == ERROR_ACCESS_DENIED;
  return {notPermitted ? ClockSetOutcome::NotPermitted : ClockSetOutcome::Failed,
          static_cast<int>(error)};
}

// 0 when the privilege is enabled, otherwise the system's error.
DWORD EnableSystemTimePrivilege() {
  HANDLE rawToken = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &rawToken))
    return GetLastError();
  tallyra::win32::UniqueHandle token(rawToken);
  TOKEN_PRIVILEGES privileges{};
  privileges.PrivilegeCount = 1;
  privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
  if (!LookupPrivilegeValueW(nullptr, SE_SYSTEMTIME_NAME, &privileges.Privileges[0].Luid))
    return GetLastError();
  if (!AdjustTokenPrivileges(token.get(), FALSE, &privileges, 0, nullptr, nullptr))
    return GetLastError();
  // Succeeds without assigning when the user does not hold the privilege.
  return GetLastError() == ERROR_NOT_ALL_ASSIGNED ? ERROR_NOT_ALL_ASSIGNED : 0;
}

}  // namespace

ClockSetResult Win32ClockSetter::SetUtc(LocalDateTime utc) {
  if (DWORD error = EnableSystemTimePrivilege(); error != 0) return Refusal(error);
  const auto fields = utc.Fields();
  SYSTEMTIME time{};
  time.wYear = static_cast<WORD>(fields.year);
  time.wMonth = static_cast<WORD>(fields.month);
  time.wDay = static_cast<WORD>(fields.day);
  time.wHour = static_cast<WORD>(fields.hour);
  time.wMinute = static_cast<WORD>(fields.minute);
  time.wSecond = static_cast<WORD>(fields.second);
  time.wMilliseconds = static_cast<WORD>(fields.millisecond);
  if (!SetSystemTime(&time)) return Refusal(GetLastError());
  return {ClockSetOutcome::Set, 0};
}

}  // namespace tallyra::timesync::win32
