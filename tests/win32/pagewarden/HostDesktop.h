#pragma once
// What the guard finds around the browser: the main program's window that
// receives guard notices, and the program key with the guard's settings.

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/win32/Handles.h"

namespace tallyra::pagewarden::testing {

// One WM_COPYDATA as the main window received it.
struct Notice {
  ULONG_PTR tag = 0;
  std::string bytes;  // all cbData bytes, the closing NUL included
};

// A window of class "TiForm" captioned "TallyraXP-Horalis", owned by the
// test's thread, that keeps every notice it receives.
class MainWindowDouble {
 public:
  MainWindowDouble();
  ~MainWindowDouble();
  MainWindowDouble(const MainWindowDouble&) = delete;
  MainWindowDouble& operator=(const MainWindowDouble&) = delete;

  // The notices' texts (up to their NUL), oldest first, and forgets them.
  std::vector<std::string> TakeTexts();
  std::vector<Notice> notices;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  tallyra::win32::UniqueWindow window_;
};

// The guard's switches, as a set of flags.
enum GuardSwitch : unsigned {
  kNoSwitch = 0,
  kBlockUrl = 1,
  kBlockAd = 2,
  kAdvBlockAd = 4,
  kPlaySound = 8,
};

// HKEY_LOCAL_MACHINE\SOFTWARE\Quorvex\Tallyra set for a test and put back as
// it was afterwards.
class ProgramKeyDouble {
 public:
  ProgramKeyDouble();
  ~ProgramKeyDouble();
  ProgramKeyDouble(const ProgramKeyDouble&) = delete;
  ProgramKeyDouble& operator=(const ProgramKeyDouble&) = delete;

  void Set(const std::string& installDir, unsigned switches);

 private:
  struct Saved;
  std::unique_ptr<Saved> saved_;
};

}  // namespace tallyra::pagewarden::testing
