/*
 * Reports the name of the active internet connection through WinINet.
 */
#include "common/win32/Win32InternetConnection.h"

#include <windows.h>
#include <wininet.h>

#include "common/win32/Wide.h"

namespace tallyra::win32 {

std::string Win32InternetConnection::ActiveConnectionName() const {
  wchar_t name[256] = {};
  DWORD flags = 0;
  // Failure gives an empty name. The size of 255 leaves room for the terminator forced below.
  if (!InternetGetConnectedStateExW(&flags, name, 255, 0)) return {};
  name[255] = L'\0';
  return FromWide(name);
}

}  // namespace tallyra::win32
