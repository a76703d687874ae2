#pragma once
// The real Ledgerly.exe, copied into a program folder and started there
// with an argument, as the tray program starts it.

#include <windows.h>

#include <filesystem>
#include <string>

#include "common/win32/Handles.h"
#include "common/win32/ModulePath.h"
#include "tests/win32/ui/TallyraProcess.h"

namespace tallyra::ledgerly::win32 {

class LedgerlyProcess {
 public:
  LedgerlyProcess(const std::filesystem::path& folder, const std::wstring& argument) {
    const std::filesystem::path exe = folder / L"Ledgerly.exe";
    std::filesystem::copy_file(tallyra::win32::ModuleFolder() / L"Ledgerly.exe", exe);
    e2e::StartedProgram started = e2e::StartProgram(exe, argument, folder);
    process_ = std::move(started.process);
    id_ = started.id;
  }
  ~LedgerlyProcess() {
    if (process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT) {
      TerminateProcess(process_.get(), 1);
      WaitForSingleObject(process_.get(), INFINITE);
    }
  }
  LedgerlyProcess(const LedgerlyProcess&) = delete;
  LedgerlyProcess& operator=(const LedgerlyProcess&) = delete;

  DWORD Id() const { return id_; }
  // The exit code, or ~0u when the process did not end within a minute.
  DWORD WaitForExit() const {
    if (WaitForSingleObject(process_.get(), 60000) != WAIT_OBJECT_0) return ~0u;
    DWORD code = 0;
    GetExitCodeProcess(process_.get(), &code);
    return code;
  }

 private:
  tallyra::win32::UniqueHandle process_;
  DWORD id_ = 0;
};

}  // namespace tallyra::ledgerly::win32
