// Ledgerly.exe: the records viewer. The first argument, when given, names
// the view to open with.
#include <windows.h>
// After windows.h.
#include <commctrl.h>
#include <objbase.h>
#include <shellapi.h>

#include "common/win32/AnsiCodec.h"
#include "common/win32/ModulePath.h"
#include "common/win32/Wide.h"
#include "common/win32/Win32Clock.h"
#include "common/win32/Win32FileSystem.h"
#include "common/win32/Win32UiThread.h"
#include "ledgerly/Viewer.h"
#include "ledgerly/win32/ViewerMainWindow.h"

namespace {

using namespace tallyra;

// given is true only when the command line has a word after the program's own; first then holds
// that word as converted by FromWide, and otherwise stays empty.
struct Arguments {
  bool given = false;
  std::string first;
};

Arguments CommandLineArguments() {
  int count = 0;
  LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
  Arguments arguments;
  // Word 0 is the program itself, so a view argument needs a count of at least 2; a null array
  // leaves the defaults.
  if (words && count > 1) arguments = {true, win32::FromWide(words[1])};
  // The array is freed only after words[1] has been converted.
  LocalFree(words);
  return arguments;
}

int RunMessageLoop(ledgerly::win32::ViewerMainWindow& window) {
  MSG message;
  // GetMessageW returns 0 for WM_QUIT and -1 on failure; both end the loop.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    // A message the window takes here is neither translated nor dispatched.
    if (window.PreTranslate(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  // After WM_QUIT, wParam holds the code given to PostQuitMessage.
  return static_cast<int>(message.wParam);
}

// COM on the window's thread, for the imaging component that writes the
// chart's PNG.
class ComApartment {
 public:
  ComApartment() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  ~ComApartment() {
    // S_FALSE also counts as success and needs its matching CoUninitialize.
    if (SUCCEEDED(result_)) CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

 private:
  HRESULT result_;
};

int Run(int showCommand) {
  // Declared first, so the apartment outlives the window and the viewer, which are destroyed
  // before it.
  ComApartment com;
  INITCOMMONCONTROLSEX common{sizeof common, ICC_WIN95_CLASSES | ICC_DATE_CLASSES};
  InitCommonControlsEx(&common);
  win32::Win32Clock clock;
  win32::Win32RegionalSettings regional;
  win32::Win32FileSystem files;
  win32::Win32Locks locks;
  win32::AnsiCodec codec;
  win32::Win32UiThread ui;
  ledgerly::win32::ViewerMainWindow window;
  // The services are declared before the viewer, so they outlive the references it is given.
  ledgerly::Viewer viewer({clock, regional, files, locks, codec, ui, [] { ExitProcess(0); }},
                          win32::ProgramFolder(), window);
  // A failed window or database ends the program with code 0 before anything is shown.
  if (!window.Create(viewer) || !viewer.OpenDatabase()) return 0;
  // Tallyra starts the viewer maximised, always with a view argument.
  Arguments arguments = CommandLineArguments();
  // With a view argument the window opens maximised whatever show command was passed.
  window.Show(arguments.given ? SW_SHOWMAXIMIZED : showCommand);
  if (!viewer.Start(arguments.first)) return 0;
  return RunMessageLoop(window);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
  try {
    return Run(showCommand);
  } catch (...) {
    // Any exception leaving Run ends the program with code 1.
    return 1;
  }
}
