/*
 * Powers off or restarts by ending the Windows session. When the environment variable named by
 * kPowerLogVariable holds a path, each requested call is only appended to that file instead.
 * Failures come back with the system's error text.
 */
#include "tallyra/tasks/win32/Win32PowerControl.h"

#include <windows.h>

#include <cstdio>

#include "common/win32/Privilege.h"
#include "common/win32/Wide.h"

namespace tallyra::tasks::win32 {
namespace {

MachineResult AskToEndSession(UINT flags) {
  // The process needs the shutdown privilege enabled before ExitWindowsEx can end the session.
  if (DWORD error = tallyra::win32::EnablePrivilege(SE_SHUTDOWN_NAME); error != 0) {
    return {false, tallyra::win32::SystemErrorText(error)};
  }
  // EWX_FORCE closes applications without letting them hold the session open.
  if (!ExitWindowsEx(flags | EWX_FORCE, SHTDN_REASON_MAJOR_OTHER | SHTDN_REASON_FLAG_PLANNED)) {
    return {false, tallyra::win32::SystemErrorText(GetLastError())};
  }
  return {true, {}};
}

}  // namespace

MachineResult Win32PowerControl::PowerOff() { return AskToEndSession(EWX_POWEROFF); }
MachineResult Win32PowerControl::Restart() { return AskToEndSession(EWX_REBOOT); }

MachineResult PowerCallRecorder::PowerOff() { return Record("power off"); }
MachineResult PowerCallRecorder::Restart() { return Record("restart"); }

MachineResult PowerCallRecorder::Record(const char* call) {
  FILE* file = _wfopen(path_.c_str(), L"ab");
  if (!file) return {false, tallyra::win32::SystemErrorText(ERROR_OPEN_FAILED)};
  std::fprintf(file, "%s\r\n", call);
  std::fclose(file);
  return {true, {}};
}

std::unique_ptr<PowerControl> MakePowerControl() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetEnvironmentVariableW(kPowerLogVariable, path, MAX_PATH);
  // A length of 0 means unset or empty; a length of MAX_PATH or more means the path didn't fit.
  // Both fall back to the real control.
  if (length > 0 && length < MAX_PATH) return std::make_unique<PowerCallRecorder>(path);
  return std::make_unique<Win32PowerControl>();
}

}  // namespace tallyra::tasks::win32
