#pragma once

#include <windows.h>

namespace tallyra::win32 {

// Enables privilege `name` (e.g. SE_SHUTDOWN_NAME) in this process's token.
// 0 when enabled, otherwise the system's error: ERROR_NOT_ALL_ASSIGNED when
// the user does not hold it.
[[nodiscard]] DWORD EnablePrivilege(const wchar_t* name);

}  // namespace tallyra::win32
