#include <windows.h>
// After windows.h.
#include <shellapi.h>

#include "common/win32/AnsiCodec.h"
#include "common/win32/ModulePath.h"
#include "common/win32/Wide.h"
#include "common/win32/Win32Clock.h"
#include "common/win32/Win32FileSystem.h"
#include "ledgerly/win32/MainFrm.h"

namespace {

std::string ProgramFolder() {
  std::wstring path = tallyra::win32::ModulePath();
  return tallyra::win32::FromWide(path.substr(0, path.find_last_of(L"\\/") + 1));
}

struct Arguments {
  bool given = false;
  std::string first;
};

Arguments CommandLineArguments() {
  int count = 0;
  LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
  Arguments arguments;
  if (words && count > 1) arguments = {true, tallyra::win32::FromWide(words[1])};
  LocalFree(words);
  return arguments;
}

int Run(int showCommand) {
  INITCOMMONCONTROLSEX common{sizeof common, ICC_WIN95_CLASSES | ICC_DATE_CLASSES};
  InitCommonControlsEx(&common);
  tallyra::win32::Win32Clock clock;
  tallyra::win32::Win32RegionalSettings regional;
  tallyra::win32::Win32FileSystem files;
  tallyra::win32::Win32Locks locks;
  tallyra::win32::AnsiCodec codec;
  ledgerly::win32::TMainFrm frame({clock, regional, files, locks, codec, [] { ExitProcess(0); }},
                                  ProgramFolder());
  if (!frame.Create()) return 0;
  // Tallyra starts the viewer maximised, always with a view argument.
  Arguments arguments = CommandLineArguments();
  if (!frame.Show(arguments.given ? SW_SHOWMAXIMIZED : showCommand, arguments.first)) return 0;
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (frame.PreTranslate(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
  try {
    return Run(showCommand);
  } catch (...) {
    return 1;
  }
}
