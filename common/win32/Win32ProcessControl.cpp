/*
 * Lists running processes through a Tool Help snapshot and ends a process by id, mapping system
 * errors to the platform's outcome values. Terminate opens the process with termination and wait
 * rights only. It ends the process and waits briefly, so an immediate new snapshot is less likely
 * to list it.
 */
#include "common/win32/Win32ProcessControl.h"

#include <windows.h>
// After windows.h, which it needs.
#include <tlhelp32.h>

#include "common/win32/Handles.h"
#include "common/win32/Wide.h"

namespace tallyra::win32 {

std::optional<std::vector<ProcessEntry>> Win32ProcessControl::Snapshot() {
  UniqueHandle snapshot = OwnHandle(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return std::nullopt;
  std::vector<ProcessEntry> processes;
  PROCESSENTRY32W entry{};
  // dwSize must be set before Process32FirstW is called.
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot.get(), &entry); more;
       more = Process32NextW(snapshot.get(), &entry)) {
    processes.push_back(ProcessEntry{entry.th32ProcessID, FromWide(entry.szExeFile)});
  }
  return processes;
}

namespace {

// Termination completes asynchronously; this long is waited for the process
// to be gone before the caller lists the processes again.
constexpr DWORD kEndWaitMs = 500;

TerminateResult Failure(DWORD error) {
  TerminateOutcome outcome = TerminateOutcome::Failed;
  if (error == ERROR_ACCESS_DENIED) outcome = TerminateOutcome::AccessDenied;
  // OpenProcess on an id with no process reports an invalid parameter, which is read here as no
  // such process.
  if (error == ERROR_INVALID_PARAMETER) outcome = TerminateOutcome::NoSuchProcess;
  return {outcome, SystemErrorText(error)};
}

}  // namespace

TerminateResult Win32ProcessControl::Terminate(std::uint32_t id, std::uint32_t exitCode) {
  UniqueHandle process(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id));
  if (!process) return Failure(GetLastError());
  if (!TerminateProcess(process.get(), exitCode)) return Failure(GetLastError());
  // The wait result is ignored, so a process still ending after 500 ms is reported as Ended too.
  WaitForSingleObject(process.get(), kEndWaitMs);
  return {TerminateOutcome::Ended, {}};
}

std::uint32_t Win32ProcessControl::CurrentProcessId() const { return GetCurrentProcessId(); }

}  // namespace tallyra::win32
