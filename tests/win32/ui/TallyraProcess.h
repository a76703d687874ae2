#pragma once
// Drives the real Tallyra.exe from a fresh program folder.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "common/win32/Handles.h"

namespace tallyra::e2e {

enum class ProgramNetwork {
  Offline,  // dial-up mode without entries: never online, whatever the machine has
  Machine,  // the default LAN mode: online when the machine's network qualifies
};

// A program started from `folder` (its working folder) with `arguments`;
// no process when it could not be started.
struct StartedProgram {
  tallyra::win32::UniqueHandle process;
  DWORD id = 0;
};
StartedProgram StartProgram(const std::wstring& exe, const std::wstring& arguments,
                            const std::wstring& folder);

// A file the build made, from its Unix path as the build hands it over.
std::wstring BuiltFile(const char* unixPath);

// A new program folder holding copies of Tallyra.exe and Recstash.dll and a
// Tallyra.ini that chooses the network.
std::wstring FreshProgramFolder(ProgramNetwork network = ProgramNetwork::Offline);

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
  // The main window "TiForm" of this process once it exists (null after a
  // minute); its creation sequence may still be running.
  HWND MainWindow() const;
  // A message box of this process, once it shows one.
  HWND MessageBoxWindow() const;

 private:
  tallyra::win32::UniqueHandle process_;
  DWORD id_ = 0;
};

// Polls until `condition` holds; false after a minute.
bool WaitUntil(const std::function<bool()>& condition);
// A top-level window of `process` with that class for which `accept` holds,
// or null.
HWND FindTopWindow(DWORD process, const wchar_t* className,
                   const std::function<bool(HWND)>& accept);
// The same once there is one (null after a minute).
HWND WaitForTopWindow(DWORD process, const wchar_t* className,
                      const std::function<bool(HWND)>& accept);
// Every window below `parent`, children of children included.
std::vector<HWND> Children(HWND parent);
std::wstring ClassOf(HWND window);
// A window's own text (its caption, or what it holds).
std::wstring WindowText(HWND window);
// Alt+F1 as the system delivers it; true once the window is shown, which
// is after its creation sequence has run.
bool ShowByHotKey(HWND window);
// The text of the label beside `caption` inside `window` (the static made
// right after it), as on the main window's link page.
std::wstring ValueBeside(HWND window, const wchar_t* caption);
// The texts of a dialog's static controls, joined.
std::wstring DialogText(HWND dialog);
// A message box's text once it is drawn (the box exists before its text
// does); the box is then closed with OK and waited for.
std::wstring AnswerWithOk(HWND box);
// The lines of the list boxes inside `window`; the main window's only one is
// its event log.
std::vector<std::wstring> ListBoxLines(HWND window);

}  // namespace tallyra::e2e
