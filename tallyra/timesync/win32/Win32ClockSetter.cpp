/*
 * Sets the Windows clock from a UTC date-time: it enables the system-time privilege, converts the
 * value to SYSTEMTIME and calls SetSystemTime. Either failure goes through Refusal, which maps
 * privilege and access errors to NotPermitted and any other error to Failed, keeping the code in
 * both cases.
 */
#include "tallyra/timesync/win32/Win32ClockSetter.h"

#include <windows.h>

#include "common/win32/Privilege.h"
#include "common/win32/SystemTime.h"

namespace tallyra::timesync::win32 {
namespace {

ClockSetResult Refusal(DWORD error) {
  const bool notPermitted = error == ERROR_PRIVILEGE_NOT_HELD || error == ERROR_NOT_ALL_ASSIGNED ||
                            error == ERROR_ACCESS_DENIED;
  return {notPermitted ? ClockSetOutcome::NotPermitted : ClockSetOutcome::Failed,
          static_cast<int>(error)};
}

}  // namespace

ClockSetResult Win32ClockSetter::SetUtc(LocalDateTime utc) {
  // A nonzero result here stops the call before any attempt is made to change the clock.
  if (DWORD error = tallyra::win32::EnablePrivilege(SE_SYSTEMTIME_NAME); error != 0)
    return Refusal(error);
  const SYSTEMTIME time = tallyra::win32::ToSystemTime(utc);
  if (!SetSystemTime(&time)) return Refusal(GetLastError());
  return {ClockSetOutcome::Set, 0};
}

}  // namespace tallyra::timesync::win32
