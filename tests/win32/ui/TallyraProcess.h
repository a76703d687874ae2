#pragma once
// Drives the real Tallyra.exe from a fresh program folder.

#include <windows.h>

#include <string>

#include "common/win32/Handles.h"

namespace tallyra::e2e {

// A new, empty program folder holding a copy of Tallyra.exe.
std::wstring FreshProgramFolder();

class TallyraProcess {
 public:
  explicit TallyraProcess(const std::wstring& folder);
  ~TallyraProcess();  // ends the process if it still runs
  TallyraProcess(const TallyraProcess&) = delete;
  TallyraProcess& operator=(const TallyraProcess&) = delete;

  DWORD Id() const { return id_; }
  bool Running() const;
  // Waits for the process to end; its exit code, or ~0u if it did not end
  // within a minute.
  DWORD WaitForExit() const;
  void Kill();
  // The main window "TiForm" of this process once its creation has run
  // (null after a minute).
  HWND MainWindow() const;
  // A message box of this process, once it shows one.
  HWND MessageBoxWindow() const;

 private:
  tallyra::win32::UniqueHandle process_;
  DWORD id_ = 0;
};

// The texts of a dialog's static controls, joined.
std::wstring DialogText(HWND dialog);

}  // namespace tallyra::e2e
