// The system's clock and library loader pass the cases their fakes pass
// natively.
#include <windows.h>

#include <string>

#include "common/win32/Wide.h"
#include "common/win32/Win32Clock.h"
#include "common/win32/Win32Libraries.h"
#include "tests/contracts/ClockContract.h"
#include "tests/contracts/LibrariesContract.h"
#include "tests/win32/common/TempFolder.h"

namespace tallyra::contracts {
namespace {

// Builds the view from the returned length; if the call fails that length is zero and the result
// is empty.
std::string SystemFolder() {
  wchar_t folder[MAX_PATH] = {};
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  return win32::FromWide(std::wstring_view(folder, length));
}

struct Win32LibrariesSubject {
  // oleaut32.dll is looked up in the system folder, while Missing below names a file in a fresh,
  // empty temporary folder.
  std::string Existing() const { return SystemFolder() + "\\oleaut32.dll"; }
  std::string Missing() const { return folder.File("Missing.dll"); }
  win32::TempFolder folder;
  win32::Win32Libraries libraries;
};

}  // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Win32, ClockContract, win32::Win32Clock);
INSTANTIATE_TYPED_TEST_SUITE_P(Win32, LibrariesContract, Win32LibrariesSubject);

}  // namespace tallyra::contracts
