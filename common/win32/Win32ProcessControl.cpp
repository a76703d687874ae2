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
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot.get(), &entry); more;
       more = Process32NextW(snapshot.get(), &entry)) {
    processes.push_back(ProcessEntry{entry.th32ProcessID, FromWide(entry.szExeFile)});
  }
  return processes;
}

bool Win32ProcessControl::Terminate(std::uint32_t id) {
  UniqueHandle process(OpenProcess(PROCESS_TERMINATE, FALSE, id));
  return process && TerminateProcess(process.get(), 0);
}

}  // namespace tallyra::win32
