/*
 * Opens a path with the shell's default action.
 */
#include "common/win32/Win32Shell.h"

#include <shellapi.h>

#include "common/win32/Wide.h"

namespace tallyra::win32 {

bool Win32Shell::Open(std::string_view path) {
  const std::wstring file = ToWide(path);
  auto result = ShellExecuteW(owner_, nullptr, file.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  // ShellExecuteW signals success with a value above 32.
  return reinterpret_cast<INT_PTR>(result) > 32;
}

}  // namespace tallyra::win32
